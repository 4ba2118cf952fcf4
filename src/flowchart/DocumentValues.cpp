#include "flowchart/DocumentValues.h"

#include <stdexcept>

#include "story/assets/StoryAsset.h"
#include "story/runtime/choices/Choice.h"
#include "story/runtime/choices/ChoiceObject.h"
#include "story/runtime/views/CustomBackground.h"

namespace engine {
namespace {

using Quillon::AnyVariableAndDataPair;
using Quillon::VariableData;

template <class D>
void ReadOperand(D& operand, const Json& v, const char* name, ReadContext& ctx) {
    if (v.contains(name)) FieldValue<D>::Read(operand, v[name], ctx);
}

// Only the operand kinds that differ from a fresh one are written.
template <class D>
void WriteOperand(Json& j, const char* name, const D& operand, WriteContext& ctx) {
    Json written = FieldValue<D>::Write(operand, ctx);
    if (written != FieldValue<D>::Write(D{}, ctx)) j[name] = std::move(written);
}

std::shared_ptr<StoryAsset> ReadItem(const Json& v, ReadContext& ctx) {
    if (v.is_null()) return nullptr;
    if (!v.is_string()) throw std::runtime_error("an item is named by its asset key");
    return ctx.Assets().Load<StoryAsset>(v.get<std::string>());
}

} // namespace

void FieldValue<AnyVariableAndDataPair>::Read(AnyVariableAndDataPair& pair, const Json& v, ReadContext& ctx) {
    if (!v.is_object()) throw std::runtime_error("a variable pair is a JSON object");
    pair = {};
    if (v.contains("variable")) FieldValue<Handle<Quillon::Variable>>::Read(pair.variable, v["variable"], ctx);
    if (!v.contains("data")) return;
    const Json& data = v["data"];
    if (!data.is_object()) throw std::runtime_error("operand data is a JSON object");
    ReadOperand(pair.data.booleanData, data, "booleanData", ctx);
    ReadOperand(pair.data.integerData, data, "integerData", ctx);
    if (data.contains("floatData") || data.contains("stringData") || data.contains("gameObjectData")) {
        VariableData::Others& others = pair.data.others.Edit();
        ReadOperand(others.floatData, data, "floatData", ctx);
        ReadOperand(others.stringData, data, "stringData", ctx);
        ReadOperand(others.gameObjectData, data, "gameObjectData", ctx);
    }
}

Json FieldValue<AnyVariableAndDataPair>::Write(const AnyVariableAndDataPair& pair, WriteContext& ctx) {
    Json j = Json::object();
    j["variable"] = FieldValue<Handle<Quillon::Variable>>::Write(pair.variable, ctx);
    Json data = Json::object();
    WriteOperand(data, "booleanData", pair.data.booleanData, ctx);
    WriteOperand(data, "integerData", pair.data.integerData, ctx);
    WriteOperand(data, "floatData", pair.data.others->floatData, ctx);
    WriteOperand(data, "stringData", pair.data.others->stringData, ctx);
    WriteOperand(data, "gameObjectData", pair.data.others->gameObjectData, ctx);
    if (!data.empty()) j["data"] = std::move(data);
    return j;
}

void FieldValue<std::vector<Quillon::ConditionExpression>>::Read(std::vector<Quillon::ConditionExpression>& list,
                                                                 const Json& v, ReadContext& ctx) {
    if (!v.is_array()) throw std::runtime_error("conditions are a list");
    list.clear();
    for (const auto& e : v) {
        if (!e.is_object()) throw std::runtime_error("a condition is a JSON object");
        Quillon::ConditionExpression expression;
        expression.compareOperator = static_cast<Quillon::CompareOperator>(e.value("compareOperator", 0));
        if (e.contains("anyVar")) FieldValue<AnyVariableAndDataPair>::Read(expression.anyVar, e["anyVar"], ctx);
        expression._asset = e.value("_asset", std::string());
        list.push_back(std::move(expression));
    }
}

Json FieldValue<std::vector<Quillon::ConditionExpression>>::Write(const std::vector<Quillon::ConditionExpression>& list,
                                                                  WriteContext& ctx) {
    Json out = Json::array();
    for (const auto& e : list) {
        Json j = Json::object();
        j["compareOperator"] = static_cast<int>(e.compareOperator);
        j["anyVar"] = FieldValue<AnyVariableAndDataPair>::Write(e.anyVar, ctx);
        if (!e._asset.empty()) j["_asset"] = e._asset;
        out.push_back(std::move(j));
    }
    return out;
}

void FieldValue<std::vector<Quillon::Choice>>::Read(std::vector<Quillon::Choice>& member, const Json& v,
                                                    ReadContext& ctx) {
    if (!v.is_array()) throw std::runtime_error("choices are a list");
    std::vector<Quillon::Choice> list;
    for (const auto& e : v) {
        if (!e.is_object()) throw std::runtime_error("a choice is a JSON object");
        Quillon::Choice choice;
        choice.nextBlock = e.value("nextBlock", std::string());
        choice.ChoiceKey = e.value("ChoiceKey", std::string());
        if (e.contains("asset")) choice.asset = ReadItem(e["asset"], ctx);
        if (e.contains("affectedVariables")) {
            if (!e["affectedVariables"].is_array()) throw std::runtime_error("affectedVariables is a list");
            for (const auto& a : e["affectedVariables"]) {
                if (!a.is_object()) throw std::runtime_error("an affected variable is a JSON object");
                Quillon::AffectedVariable effect;
                if (a.contains("variableasset")) effect.variableasset = ReadItem(a["variableasset"], ctx);
                effect.setOperator = static_cast<Quillon::SetOperator>(a.value("setOperator", 0));
                effect.variableValue = a.value("variableValue", 0);
                if (a.contains("varibles"))
                    FieldValue<AnyVariableAndDataPair>::Read(effect.varibles, a["varibles"], ctx);
                choice.affectedVariables.push_back(std::move(effect));
            }
        }
        list.push_back(std::move(choice));
    }
    member = std::move(list);
}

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
        list.type = static_cast<Skein::ChoiceType>(e.value("type", 0));
        if (e.contains("Objects")) {
            const Json& items = e["Objects"];
            if (!items.is_array()) throw std::runtime_error("Objects is a list of item asset keys");
            for (const auto& key : items)
                FieldValue<std::shared_ptr<StoryAsset>>::Read(list.Objects.emplace_back(), key, ctx);
        }
        lists.push_back(std::move(list));
    }
    member = std::move(lists);
}

Json FieldValue<std::vector<Quillon::ChoiceObject>>::Write(const std::vector<Quillon::ChoiceObject>& member,
                                                           WriteContext& ctx) {
    Json lists = Json::array();
    for (const auto& list : member)
        lists.push_back(
            Json{{"type", static_cast<int>(list.type)},
                 {"Objects", FieldValue<std::vector<std::shared_ptr<StoryAsset>>>::Write(list.Objects, ctx)}});
    return lists;
}

void FieldValue<std::vector<CustomBackgroundData>>::Read(std::vector<CustomBackgroundData>& member, const Json& v,
                                                         ReadContext& ctx) {
    if (!v.is_array()) throw std::runtime_error("backgrounds is a list of {variableValue, sprite, gameObject}");
    std::vector<CustomBackgroundData> list;
    for (const auto& e : v) {
        if (!e.is_object()) throw std::runtime_error("a background variant is a JSON object");
        CustomBackgroundData data;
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
        if (data.gameObject) e["gameObject"] = ctx.RefTo(data.gameObject.Get());
        list.push_back(std::move(e));
    }
    return list;
}

} // namespace engine
