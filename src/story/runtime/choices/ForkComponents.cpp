#include "story/runtime/choices/ForkComponents.h"

#include <stdexcept>

#include "story/runtime/choices/CallForks.h"
#include "story/runtime/choices/CheckChoiceCommand.h"
#include "story/runtime/choices/CheckChoiceObject.h"
#include "story/runtime/choices/CheckChoiceType.h"
#include "story/runtime/choices/CheckMenuChoiceCommand.h"
#include "story/runtime/say/Character.h"
#include "story/runtime/core/Flowchart.h"
#include "story/runtime/choices/IfChoiceCommand.h"
#include "story/runtime/choices/IfChoiceType.h"
#include "story/runtime/choices/IfClothCommand.h"
#include "story/runtime/core/CommandRegistration.h"

namespace Quillon {
namespace {

using engine::Json;

// A text operand as the framework writes it: {"ref": variable or null, "val": text}.
void ReadStringData(StringData& data, const Json& v, engine::ReadContext& ctx) {
    if (!v.is_object()) throw std::runtime_error("an operand is a JSON object with \"ref\" and \"val\"");
    StringVariable* ref = v.contains("ref") ? ctx.ResolveComponentAs<StringVariable>(v["ref"]) : nullptr;
    data.ref = ref ? ref->GetHandle<StringVariable>() : engine::Handle<StringVariable>();
    data.val = v.contains("val") ? v["val"].get<std::string>() : std::string();
}

Json WriteStringData(const StringData& data, engine::WriteContext& ctx) {
    Json j = Json::object();
    j["ref"] = ctx.RefTo(static_cast<const engine::Component*>(data.ref.Get()));
    j["val"] = data.val;
    return j;
}

// The look lists: [{"type": choice kind, "Objects": [item asset keys]}].
void ReadChoiceObjects(CheckChoiceObject& c, const Json& v, engine::ReadContext& ctx) {
    if (!v.is_array()) throw std::runtime_error("objects is a list of {type, Objects}");
    std::vector<ChoiceObject> lists;
    for (const auto& e : v) {
        if (!e.is_object()) throw std::runtime_error("a look list is a JSON object {type, Objects}");
        ChoiceObject list;
        list.type = static_cast<Skein::ChoiceType>(e.value("type", 0));
        if (e.contains("Objects")) {
            const Json& items = e["Objects"];
            if (!items.is_array()) throw std::runtime_error("Objects is a list of item asset keys");
            for (const auto& key : items)
                list.Objects.push_back(key.is_null() ? nullptr : ctx.Assets().Load<StoryAsset>(key.get<std::string>()));
        }
        lists.push_back(std::move(list));
    }
    c.objects = std::move(lists);
}

Json WriteChoiceObjects(const CheckChoiceObject& c, engine::WriteContext& ctx) {
    Json lists = Json::array();
    for (const auto& list : c.objects) {
        Json items = Json::array();
        for (const auto& item : list.Objects) items.push_back(ctx.AssetKey(item));
        lists.push_back(Json{{"type", static_cast<int>(list.type)}, {"Objects", std::move(items)}});
    }
    return lists;
}

} // namespace

void RegisterForkComponents(engine::ComponentRegistry& registry) {
    RegisterCommand<CallForks>(registry, "CallForks")
        .Ref("targetFlowchart", &CallForks::targetFlowchart)
        .Ref("targetBlock", &CallForks::targetBlock)
        .Custom(
            "startLabel", [](CallForks& c, const Json& v, engine::ReadContext& ctx) { ReadStringData(c.startLabel, v, ctx); },
            [](const CallForks& c, engine::WriteContext& ctx) { return WriteStringData(c.startLabel, ctx); })
        .Field("startIndex", &CallForks::startIndex)
        .Field("callMode", &CallForks::callMode);
    RegisterCommand<CheckChoiceCommand>(registry, "CheckChoiceCommand")
        .Field("choice", &CheckChoiceCommand::choice)
        .Field("BlockName", &CheckChoiceCommand::BlockName)
        .Field("progress", &CheckChoiceCommand::progress);
    RegisterCommand<IfChoiceCommand>(registry, "IfChoiceCommand")
        .Field("choice", &IfChoiceCommand::choice)
        .Field("progress", &IfChoiceCommand::progress);
    RegisterCommand<CheckMenuChoiceCommand>(registry, "CheckMenuChoiceCommand").Field("choiceID", &CheckMenuChoiceCommand::choiceID);
    RegisterCommand<CheckChoiceType>(registry, "CheckChoiceType")
        .Field("choice", &CheckChoiceType::choice)
        .Field("BlockName", &CheckChoiceType::BlockName);
    RegisterCommand<IfChoiceType>(registry, "IfChoiceType").Field("choice", &IfChoiceType::choice);
    RegisterCommand<IfClothCommand>(registry, "IfClothCommand")
        .Field("_clothID", &IfClothCommand::_clothID)
        .Field("_slot", &IfClothCommand::_slot);
    RegisterCommand<CheckChoiceObject>(registry, "CheckChoiceObject")
        .Ref("character", &CheckChoiceObject::character)
        .Custom("objects", ReadChoiceObjects, WriteChoiceObjects);
}

} // namespace Quillon
