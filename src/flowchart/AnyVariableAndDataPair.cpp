/*
 * Compares, sets or describes a variable through the operand record of its own kind. WithKind
 * holds the single switch over kinds, and the three methods of the pair hand it a generic lambda
 * that is compiled once per kind. A missing variable or a kind without a record makes it return
 * false, which only SetOp turns into an exception.
 */
#include "flowchart/AnyVariableAndDataPair.h"

#include <stdexcept>

#include "engine/Log.h"

namespace Quillon {

template <class V>
std::string OperandData<V>::Description() const {
    if (ref) return ref->key;
    if constexpr (std::is_same_v<V, GameObjectVariable>) return val ? val->Name() : std::string("Null");
    else return engine::ToText(val);
}

// Description is defined in this file, so each variable type used with OperandData needs its
// instantiation here to link elsewhere.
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
    if (!v) return false;
    switch (v->Kind()) {
    case VariableKind::Boolean:
        // The comma runs f and then returns true whatever f does. The cast relies on Kind()
        // matching the variable's real class.
        return f(static_cast<BooleanVariable&>(*v), data.booleanData), true;
    case VariableKind::Integer:
        return f(static_cast<IntegerVariable&>(*v), data.integerData), true;
    case VariableKind::Float:
        return f(static_cast<FloatVariable&>(*v), data.others->floatData), true;
    case VariableKind::String:
        return f(static_cast<StringVariable&>(*v), data.others->stringData), true;
    case VariableKind::GameObject:
        return f(static_cast<GameObjectVariable&>(*v), data.others->gameObjectData), true;
    }
    return false;
}

} // namespace

void AnyVariableAndDataPair::Compare(CompareOperator op, bool& result) const {
    result = false;
    WithKind(variable.Get(), data, [&](auto& var, const auto& operand) { result = var.Evaluate(op, operand.Value()); });
}

Variable& AnyVariableAndDataPair::SetOp(SetOperator op) {
    Variable* v = variable.Get();
    if (!v) throw std::runtime_error("no variable is set");
    // The variable is known to be set here, so false can only mean a kind without an operand
    // record.
    if (!WithKind(v, data, [&](auto& var, const auto& operand) { var.Apply(op, operand.Value()); }))
        throw std::runtime_error(std::string(v->TypeName()) + " cannot be set by this command");
    return *v;
}

std::string AnyVariableAndDataPair::GetDataDescription() const {
    std::string text;
    WithKind(variable.Get(), data, [&](auto&, const auto& operand) { text = operand.Description(); });
    return text;
}

} // namespace Quillon
