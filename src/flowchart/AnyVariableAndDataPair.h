#pragma once
#include <string>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/SideRecord.h"
#include "flowchart/Variable.h"

namespace Quillon {

// Operand records held by commands: a reference to a variable of one kind and a literal. Reading
// gives the variable's value when the reference is set, else the literal; writing likewise.
template <class V>
struct OperandData {
    using ValueType = typename V::ValueType;
    engine::Handle<V> ref;
    ValueType val{};

    ValueType Value() const { return ref ? ref->value : val; }
    void Value(const ValueType& v) {
        if (auto* r = ref.Get()) r->value = v;
        else val = v;
    }
    // The operand as text: the referenced variable's key, else the literal's text.
    std::string Description() const;
};

struct BooleanData : OperandData<BooleanVariable> {};
struct IntegerData : OperandData<IntegerVariable> {};
struct FloatData : OperandData<FloatVariable> {};
struct StringData : OperandData<StringVariable> {};
struct GameObjectData : OperandData<GameObjectVariable> {};

// One operand per variable kind; a command uses the one of its variable's kind. Flags and counters
// are what stories use nearly always; the other kinds are kept apart until one is set, since every
// variable change and comparison of a long episode holds a record of them.
struct VariableData {
    struct Others {
        FloatData floatData;
        StringData stringData;
        GameObjectData gameObjectData;
    };
    BooleanData booleanData;
    IntegerData integerData;
    engine::SideRecord<Others> others;
};

// A variable and an operand of its kind: what conditions compare and SetVariable applies.
struct AnyVariableAndDataPair {
    engine::Handle<Variable> variable;
    VariableData data;

    // Compares the variable with the operand of its own kind; false without a variable.
    void Compare(CompareOperator op, bool& result) const;
    // Applies the operator with the operand of the variable's kind. Throws std::runtime_error when
    // there is no variable, the kind has no such operator, or an integer is divided by zero.
    // Returns the variable it changed.
    Variable& SetOp(SetOperator op);
    // The operand of the variable's kind as text (empty without a variable).
    std::string GetDataDescription() const;
};

} // namespace Quillon
