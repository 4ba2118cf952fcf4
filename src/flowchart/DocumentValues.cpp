/*
 * Converts a variable with its operands, and lists of conditions, between memory and scene JSON.
 * Reading throws when a value has the wrong JSON shape, and otherwise empties the target before
 * filling it, so old content does not mix with new. Writing leaves out operands equal to a fresh
 * one, which works because reading leaves an absent operand at its default. The condition list
 * uses the pair's Read and Write for each entry, and the pair hands each operand to the FieldValue
 * of its type.
 */
#include "flowchart/DocumentValues.h"

#include <stdexcept>

namespace engine {
namespace {

using Quillon::AnyVariableAndDataPair;
using Quillon::VariableData;

template <class D>
void ReadOperand(D& operand, const Json& v, const char* name, ReadContext& ctx) {
    // An absent name leaves the operand alone; it is at its default only because the caller has
    // reset the pair.
    if (v.contains(name)) FieldValue<D>::Read(operand, v[name], ctx);
}

// Only the operand kinds that differ from a fresh one are written.
template <class D>
void WriteOperand(Json& j, const char* name, const D& operand, WriteContext& ctx) {
    Json written = FieldValue<D>::Write(operand, ctx);
    // Compared in JSON form, so ref and val count together: if either differs from D{}, both are
    // written.
    if (written != FieldValue<D>::Write(D{}, ctx)) j[name] = std::move(written);
}

} // namespace

void FieldValue<AnyVariableAndDataPair>::Read(AnyVariableAndDataPair& pair, const Json& v, ReadContext& ctx) {
    if (!v.is_object()) throw std::runtime_error("a variable pair is a JSON object");
    // Reset after the shape check, so a value that is not an object throws with the pair
    // unchanged.
    pair = {};
    if (v.contains("variable")) FieldValue<Handle<Quillon::Variable>>::Read(pair.variable, v["variable"], ctx);
    if (!v.contains("data")) return;
    const Json& data = v["data"];
    if (!data.is_object()) throw std::runtime_error("operand data is a JSON object");
    ReadOperand(pair.data.booleanData, data, "booleanData", ctx);
    ReadOperand(pair.data.integerData, data, "integerData", ctx);
    // Edit is called only when one of the three kinds is present; a pair with just boolean or
    // integer data keeps `others` as the reset left it.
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
    // "variable" is written even when empty, "data" only when at least one operand was.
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
        // The operator is stored as its number, and a missing one reads as 0, so renumbering the
        // enumerators changes what saved conditions mean.
        expression.compareOperator = static_cast<Quillon::CompareOperator>(e.value("compareOperator", 0));
        if (e.contains("anyVar")) FieldValue<AnyVariableAndDataPair>::Read(expression.anyVar, e["anyVar"], ctx);
        expression._asset = e.value("_asset", std::string());
        // When a later entry throws, the entries already added stay in the list.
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

} // namespace engine
