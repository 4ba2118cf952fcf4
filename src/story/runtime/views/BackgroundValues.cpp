/*
 * Converts the list of background variants to and from a JSON array, one object per variant in
 * list order.
 */
#include "story/runtime/views/BackgroundValues.h"

#include <stdexcept>

#include "engine/Sprite.h"

namespace engine {

void FieldValue<std::vector<CustomBackgroundData>>::Read(std::vector<CustomBackgroundData>& member, const Json& v,
                                                         ReadContext& ctx) {
    if (!v.is_array()) throw std::runtime_error("backgrounds is a list of {variableValue, sprite, gameObject}");
    // Filled aside and moved into the member at the end, so an element that throws leaves the
    // member's earlier list whole.
    std::vector<CustomBackgroundData> list;
    for (const auto& e : v) {
        if (!e.is_object()) throw std::runtime_error("a background variant is a JSON object");
        CustomBackgroundData data;
        // A missing variableValue reads as empty text, and a missing sprite or gameObject leaves
        // that field at its default.
        data.variableValue = e.value("variableValue", std::string());
        if (e.contains("sprite")) FieldValue<std::shared_ptr<const Sprite>>::Read(data.sprite, e["sprite"], ctx);
        if (e.contains("gameObject")) FieldValue<Handle<Object>>::Read(data.gameObject, e["gameObject"], ctx);
        list.push_back(std::move(data));
    }
    member = std::move(list);
}

Json FieldValue<std::vector<CustomBackgroundData>>::Write(const std::vector<CustomBackgroundData>& member,
                                                          WriteContext& ctx) {
    Json list = Json::array();
    for (const auto& data : member) {
        Json e = Json::object();
        e["variableValue"] = data.variableValue;
        e["sprite"] = ctx.AssetKey(data.sprite);
        // An unset handle writes no key, which Read in turn takes as a handle to leave empty.
        if (data.gameObject) e["gameObject"] = ctx.RefTo(data.gameObject.Get());
        list.push_back(std::move(e));
    }
    return list;
}

} // namespace engine
