/*
 * Converts carousel options and look lists between their in-memory form and scene document JSON.
 * Each Read builds a local list and moves it into the member as its last step, so a throw on
 * malformed input leaves the member as it was. Assets stand in the JSON as keys, resolved through
 * the ReadContext and produced by the WriteContext, and enums stand as plain integers. Read and
 * Write of a type share their key names, so a renamed key has to change in both.
 */
#include "story/runtime/choices/ChoiceValues.h"

#include <stdexcept>

#include "flowchart/DocumentValues.h"
#include "story/assets/catalogue/StoryAsset.h"

namespace engine {
namespace {

using Quillon::AnyVariableAndDataPair;

// JSON null means no item and gives an empty pointer, a string is loaded as an asset key, and any
// other kind of value throws.
std::shared_ptr<StoryAsset> ReadItem(const Json& v, ReadContext& ctx) {
    if (v.is_null()) return nullptr;
    if (!v.is_string()) throw std::runtime_error("an item is named by its asset key");
    return ctx.Assets().Load<StoryAsset>(v.get<std::string>());
}

} // namespace

void FieldValue<std::vector<Quillon::Choice>>::Read(std::vector<Quillon::Choice>& member, const Json& v,
                                                    ReadContext& ctx) {
    if (!v.is_array()) throw std::runtime_error("choices are a list");
    std::vector<Quillon::Choice> list;
    for (const auto& e : v) {
        if (!e.is_object()) throw std::runtime_error("a choice is a JSON object");
        Quillon::Choice choice;
        // A missing key gives an empty string, so a choice that leaves it out still loads.
        choice.nextBlock = e.value("nextBlock", std::string());
        choice.ChoiceKey = e.value("ChoiceKey", std::string());
        if (e.contains("asset")) choice.asset = ReadItem(e["asset"], ctx);
        if (e.contains("affectedVariables")) {
            // Leaving the key out is allowed and means no effects; a value that is present but not
            // a list is refused.
            if (!e["affectedVariables"].is_array()) throw std::runtime_error("affectedVariables is a list");
            for (const auto& a : e["affectedVariables"]) {
                if (!a.is_object()) throw std::runtime_error("an affected variable is a JSON object");
                Quillon::AffectedVariable effect;
                if (a.contains("variableasset")) effect.variableasset = ReadItem(a["variableasset"], ctx);
                // The stored number is cast straight to the enum, with 0 for a missing key, so
                // renumbering SetOperator would change what existing documents mean.
                effect.setOperator = static_cast<Quillon::SetOperator>(a.value("setOperator", 0));
                effect.variableValue = a.value("variableValue", 0);
                // Without this key the effect keeps its default pair.
                if (a.contains("varibles"))
                    FieldValue<AnyVariableAndDataPair>::Read(effect.varibles, a["varibles"], ctx);
                choice.affectedVariables.push_back(std::move(effect));
            }
        }
        list.push_back(std::move(choice));
    }
    member = std::move(list);
}

// Writes all four keys of a choice even when their values are empty, although Read accepts a
// choice without them.
Json FieldValue<std::vector<Quillon::Choice>>::Write(const std::vector<Quillon::Choice>& list, WriteContext& ctx) {
    Json out = Json::array();
    for (const auto& choice : list) {
        Json e = Json::object();
        e["nextBlock"] = choice.nextBlock;
        e["ChoiceKey"] = choice.ChoiceKey;
        e["asset"] = ctx.AssetKey(choice.asset);
        Json effects = Json::array();
        for (const auto& effect : choice.affectedVariables) {
            Json a = Json::object();
            a["variableasset"] = ctx.AssetKey(effect.variableasset);
            a["setOperator"] = static_cast<int>(effect.setOperator);
            a["variableValue"] = effect.variableValue;
            a["varibles"] = FieldValue<AnyVariableAndDataPair>::Write(effect.varibles, ctx);
            effects.push_back(std::move(a));
        }
        e["affectedVariables"] = std::move(effects);
        out.push_back(std::move(e));
    }
    return out;
}

void FieldValue<std::vector<Quillon::ChoiceObject>>::Read(std::vector<Quillon::ChoiceObject>& member, const Json& v,
                                                          ReadContext& ctx) {
    if (!v.is_array()) throw std::runtime_error("objects is a list of {type, Objects}");
    std::vector<Quillon::ChoiceObject> lists;
    for (const auto& e : v) {
        if (!e.is_object()) throw std::runtime_error("a look list is a JSON object {type, Objects}");
        Quillon::ChoiceObject list;
        // A stored 3 becomes CLOTH, and a missing type becomes 0, which is UNKNOWN.
        list.type = static_cast<Skein::ChoiceType>(e.value("type", 0));
        if (e.contains("Objects")) {
            const Json& items = e["Objects"];
            if (!items.is_array()) throw std::runtime_error("Objects is a list of item asset keys");
            // The item reader fills an entry just added at the end, so `Objects` keeps the
            // document's order, with one entry for each key.
            for (const auto& key : items)
                FieldValue<std::shared_ptr<StoryAsset>>::Read(list.Objects.emplace_back(), key, ctx);
        }
        lists.push_back(std::move(list));
    }
    member = std::move(lists);
}

Json FieldValue<std::vector<Quillon::ChoiceObject>>::Write(const std::vector<Quillon::ChoiceObject>& member,
                                                           WriteContext& ctx) {
    // A CLOTH list is written with type 3, the number that Read casts back.
    Json lists = Json::array();
    for (const auto& list : member)
        lists.push_back(
            Json{{"type", static_cast<int>(list.type)},
                 {"Objects", FieldValue<std::vector<std::shared_ptr<StoryAsset>>>::Write(list.Objects, ctx)}});
    return lists;
}

} // namespace engine
