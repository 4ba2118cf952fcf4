#pragma once
#include <type_traits>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "flowchart/AnyVariableAndDataPair.h"
#include "flowchart/VariableCondition.h"

// How the flowchart's own value types stand in scene documents: specialisations of the engine's
// FieldValue, so a registration names a member of one of these types like any other field.
// Included by every registration file (through CommandRegistration.h); a file that registers such
// a member without it does not compile. The game's rooms keep theirs in the same form.

namespace Quillon {

template <class M>
inline constexpr bool IsOperandData =
    std::is_base_of_v<OperandData<BooleanVariable>, M> || std::is_base_of_v<OperandData<IntegerVariable>, M> ||
    std::is_base_of_v<OperandData<FloatVariable>, M> || std::is_base_of_v<OperandData<StringVariable>, M> ||
    std::is_base_of_v<OperandData<GameObjectVariable>, M>;
} // namespace Quillon

namespace engine {

// An operand: {"ref": variable or null, "val": literal}; an object operand's literal is a reference.
template <class M>
struct FieldValue<M, std::enable_if_t<Quillon::IsOperandData<M>>> {
    using V = std::remove_cvref_t<decltype(*std::declval<const M&>().ref.Get())>;
    using Literal = std::remove_cvref_t<decltype(std::declval<const M&>().val)>;

    static void Read(M& member, const Json& v, ReadContext& ctx) {
        if (!v.is_object()) throw std::runtime_error("an operand is a JSON object with \"ref\" and \"val\"");
        member.ref = {};
        if (v.contains("ref")) FieldValue<Handle<V>>::Read(member.ref, v["ref"], ctx);
        if constexpr (std::is_same_v<Literal, Handle<Object>>) {
            member.val = {};
            if (v.contains("val")) FieldValue<Handle<Object>>::Read(member.val, v["val"], ctx);
        } else {
            member.val = v.contains("val") ? v["val"].get<Literal>() : Literal{};
        }
    }
    static Json Write(const M& member, WriteContext& ctx) {
        Json j = Json::object();
        j["ref"] = FieldValue<Handle<V>>::Write(member.ref, ctx);
        j["val"] = FieldValue<Literal>::Write(member.val, ctx);
        return j;
    }
};

// A variable and its operands: {"variable": ref, "data": {only the operand kinds that hold something}}.
template <>
struct FieldValue<Quillon::AnyVariableAndDataPair> {
    static void Read(Quillon::AnyVariableAndDataPair& member, const Json& v, ReadContext& ctx);
    static Json Write(const Quillon::AnyVariableAndDataPair& member, WriteContext& ctx);
};

template <>
struct FieldValue<std::vector<Quillon::ConditionExpression>> {
    static void Read(std::vector<Quillon::ConditionExpression>& member, const Json& v, ReadContext& ctx);
    static Json Write(const std::vector<Quillon::ConditionExpression>& member, WriteContext& ctx);
};

} // namespace engine
