/*
 * Joins a variable of unknown kind with the operand record of the same kind. WithKind finds the
 * concrete type by casting and hands both to a callback, so comparing, setting and describing
 * share one dispatch. They differ when no kind matches: SetOp throws, the other two give a neutral
 * result.
 */
#include "story/runtime/core/AnyVariableAndDataPair.h"

#include <stdexcept>

#include "engine/Log.h"

namespace Quillon {

template <class V>
std::string OperandData<V>::Description() const {
    // A linked variable wins over the literal: with both set, the variable's key is shown.
    if (ref) return ref->key;
    if constexpr (std::is_same_v<V, GameObjectVariable>) return val ? val->Name() : std::string("Null");
    else return engine::ToText(val);
}

// The template body lives in this file, so each operand kind needs its instantiation here or other
// files fail to link.
template struct OperandData<BooleanVariable>;
template struct OperandData<IntegerVariable>;
template struct OperandData<FloatVariable>;
template struct OperandData<StringVariable>;
template struct OperandData<GameObjectVariable>;

namespace {

// Calls f(typed variable, its operand) for the variable's kind; returns false for a kind without
// an operand record.
template <class F>
bool WithKind(Variable* v, const VariableData& data, F&& f) {
    // A null variable fails all five casts and ends in false.
    if (auto* b = dynamic_cast<BooleanVariable*>(v)) return f(*b, data.booleanData), true;
    if (auto* i = dynamic_cast<IntegerVariable*>(v)) return f(*i, data.integerData), true;
    if (auto* x = dynamic_cast<FloatVariable*>(v)) return f(*x, data.others->floatData), true;
    if (auto* s = dynamic_cast<StringVariable*>(v)) return f(*s, data.others->stringData), true;
    if (auto* o = dynamic_cast<GameObjectVariable*>(v)) return f(*o, data.others->gameObjectData), true;
    return false;
}

} // namespace

void AnyVariableAndDataPair::Compare(CompareOperator op, bool& result) const {
    // Stays false when there is no variable or its kind has no operand.
    result = false;
    WithKind(variable.Get(), data, [&](auto& var, const auto& operand) { result = var.Evaluate(op, operand.Value()); });
}

void AnyVariableAndDataPair::SetOp(SetOperator op) {
    Variable* v = variable.Get();
    // Checked first, since the message below calls TypeName on the variable.
    if (!v) throw std::runtime_error("no variable is set");
    if (!WithKind(v, data, [&](auto& var, const auto& operand) { var.Apply(op, operand.Value()); }))
        throw std::runtime_error(std::string(v->TypeName()) + " cannot be set by this command");
}

std::string AnyVariableAndDataPair::GetDataDescription() const {
    std::string text;
    WithKind(variable.Get(), data, [&](auto&, const auto& operand) { text = operand.Description(); });
    return text;
}

} // namespace Quillon
