#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace Quillon {

enum class VariableScope { Private = 0, Public = 1, Global = 2 };

// Comparison of a variable with an operand (conditions).
enum class CompareOperator {
    Equals = 0,
    NotEquals = 1,
    LessThan = 2,
    GreaterThan = 3,
    LessThanOrEquals = 4,
    GreaterThanOrEquals = 5,
    Contains = 6
};

// Change of a variable by an operand (SetVariable).
enum class SetOperator { Assign = 0, Negate = 1, Add = 2, Subtract = 3, Multiply = 4, Divide = 5 };

const char* SetOperatorName(SetOperator op);

// The typed kinds below, so a command dispatches on a variable's kind without casting to each.
enum class VariableKind { Boolean, Integer, Float, String, GameObject };

// A story variable: a component on the flowchart's object, named by a key unique in its flowchart.
// The typed kinds below hold one value each; the save keeps them as text with their full type name.
class Variable : public engine::Component {
public:
    VariableScope scope = VariableScope::Private;
    std::string key;

    // The value as text: integers in decimal, booleans "True"/"False", text as is.
    virtual std::string ToText() const = 0;
    // The saved type name, the class's full name ("Quillon.IntegerVariable").
    virtual const char* TypeName() const = 0;
    virtual VariableKind Kind() const = 0;
};

// Shared shape of the typed kinds. Apply and Evaluate throw std::runtime_error for an operator the
// kind does not support (or a division by zero), so that the caller can report it and go on.
template <class T>
class TypedVariable : public Variable {
public:
    using ValueType = T;
    T value{};
};

class BooleanVariable : public TypedVariable<bool> {
public:
    std::string ToText() const override { return value ? "True" : "False"; }
    const char* TypeName() const override { return "Quillon.BooleanVariable"; }
    VariableKind Kind() const override { return VariableKind::Boolean; }
    void Apply(SetOperator op, bool operand);
    bool Evaluate(CompareOperator op, bool operand) const;
};

class IntegerVariable : public TypedVariable<int> {
public:
    std::string ToText() const override { return std::to_string(value); }
    const char* TypeName() const override { return "Quillon.IntegerVariable"; }
    VariableKind Kind() const override { return VariableKind::Integer; }
    void Apply(SetOperator op, int operand);
    bool Evaluate(CompareOperator op, int operand) const;
};

class FloatVariable : public TypedVariable<float> {
public:
    std::string ToText() const override;
    const char* TypeName() const override { return "Quillon.FloatVariable"; }
    VariableKind Kind() const override { return VariableKind::Float; }
    void Apply(SetOperator op, float operand);
    bool Evaluate(CompareOperator op, float operand) const;
};

class StringVariable : public TypedVariable<std::string> {
public:
    std::string ToText() const override { return value; }
    const char* TypeName() const override { return "Quillon.StringVariable"; }
    VariableKind Kind() const override { return VariableKind::String; }
    void Apply(SetOperator op, const std::string& operand);
    bool Evaluate(CompareOperator op, const std::string& operand) const;
};

// A reference to a scene object, compared by identity.
class GameObjectVariable : public TypedVariable<engine::Handle<engine::Object>> {
public:
    std::string ToText() const override;
    const char* TypeName() const override { return "Quillon.GameObjectVariable"; }
    VariableKind Kind() const override { return VariableKind::GameObject; }
    void Apply(SetOperator op, const engine::Handle<engine::Object>& operand);
    bool Evaluate(CompareOperator op, const engine::Handle<engine::Object>& operand) const;
};

} // namespace Quillon
