/*
 * Implements how each typed story variable changes, compares and prints itself. Apply switches on
 * the operator and writes the result into value; an operator the kind lacks ends in Unsupported,
 * which throws before anything is written. Integer, float and string comparisons share
 * CompareOrdered, while booleans and object references know only equality and its opposite.
 */
#include "flowchart/Variable.h"

#include <cstdint>
#include <stdexcept>

#include "engine/Log.h"

namespace Quillon {
namespace {

[[noreturn]] void Unsupported(const char* kind, SetOperator op) {
    throw std::runtime_error(std::string(SetOperatorName(op)) + " is not supported on a " + kind);
}

// Stored content may push an integer past its range; the result wraps as 32-bit arithmetic does
// instead of being undefined.
int Wrap(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }

template <class T>
bool CompareOrdered(CompareOperator op, const T& a, const T& b) {
    switch (op) {
    case CompareOperator::Equals:
        return a == b;
    case CompareOperator::NotEquals:
        return a != b;
    case CompareOperator::LessThan:
        return a < b;
    case CompareOperator::GreaterThan:
        return a > b;
    case CompareOperator::LessThanOrEquals:
        return a <= b;
    case CompareOperator::GreaterThanOrEquals:
        return a >= b;
    // Contains has no meaning between two ordered values, so it answers false here instead of
    // throwing; StringVariable handles it before calling.
    case CompareOperator::Contains:
        return false;
    }
    return false;
}

} // namespace

const char* SetOperatorName(SetOperator op) {
    switch (op) {
    case SetOperator::Assign:
        return "Assign";
    case SetOperator::Negate:
        return "Negate";
    case SetOperator::Add:
        return "Add";
    case SetOperator::Subtract:
        return "Subtract";
    case SetOperator::Multiply:
        return "Multiply";
    case SetOperator::Divide:
        return "Divide";
    }
    // Reached only by a number outside the enum cast to SetOperator, so error messages still get a
    // printable name.
    return "Unknown";
}

void BooleanVariable::Apply(SetOperator op, bool operand) {
    switch (op) {
    case SetOperator::Assign:
        value = operand;
        return;
    case SetOperator::Negate:
        value = !value;
        return;
    default:
        Unsupported("BooleanVariable", op);
    }
}

bool BooleanVariable::Evaluate(CompareOperator op, bool operand) const {
    // Order operators and Contains are false for booleans, whatever the two values are.
    if (op == CompareOperator::Equals) return value == operand;
    if (op == CompareOperator::NotEquals) return value != operand;
    return false;
}

void IntegerVariable::Apply(SetOperator op, int operand) {
    // Widened to 64 bits so that no sum, difference or product of two ints can overflow before
    // Wrap cuts it back: 2147483647 + 1 becomes 2147483648 here and is stored as -2147483648.
    const std::int64_t v = value, o = operand;
    switch (op) {
    case SetOperator::Assign:
        value = operand;
        return;
    case SetOperator::Negate:
        value = Wrap(-v);
        return;
    case SetOperator::Add:
        value = Wrap(v + o);
        return;
    case SetOperator::Subtract:
        value = Wrap(v - o);
        return;
    case SetOperator::Multiply:
        value = Wrap(v * o);
        return;
    case SetOperator::Divide:
        // Checked before the division, which would be undefined for integers; the throw leaves
        // value as it was.
        if (operand == 0) throw std::runtime_error("division of " + key + " by zero");
        // The quotient drops its fraction toward zero, so -7 / 2 gives -3. The lowest int divided
        // by -1 gives 2147483648, which fits only in the wide type and wraps back to the lowest
        // int.
        value = Wrap(v / o);
        return;
    }
    Unsupported("IntegerVariable", op);
}

bool IntegerVariable::Evaluate(CompareOperator op, int operand) const { return CompareOrdered(op, value, operand); }

std::string FloatVariable::ToText() const { return engine::ToText(value); }

void FloatVariable::Apply(SetOperator op, float operand) {
    switch (op) {
    case SetOperator::Assign:
        value = operand;
        return;
    case SetOperator::Negate:
        value = -value;
        return;
    case SetOperator::Add:
        value += operand;
        return;
    case SetOperator::Subtract:
        value -= operand;
        return;
    case SetOperator::Multiply:
        value *= operand;
        return;
    case SetOperator::Divide:
        value /= operand;
        return; // IEEE: infinity, as the stored values allow
    }
    Unsupported("FloatVariable", op);
}

// A NaN, which 0 / 0 leaves in value, makes every comparison false except NotEquals.
bool FloatVariable::Evaluate(CompareOperator op, float operand) const { return CompareOrdered(op, value, operand); }

void StringVariable::Apply(SetOperator op, const std::string& operand) {
    switch (op) {
    case SetOperator::Assign:
        value = operand;
        return;
    case SetOperator::Add:
        value += operand;
        return;
    default:
        Unsupported("StringVariable", op);
    }
}

// Order comparisons of texts are ordinal (code point order, which UTF-8 byte order keeps).
bool StringVariable::Evaluate(CompareOperator op, const std::string& operand) const {
    // Must come before CompareOrdered, which answers false for Contains. The search is
    // case-sensitive, and an empty operand is found in any text, even an empty one.
    if (op == CompareOperator::Contains) return value.find(operand) != std::string::npos;
    return CompareOrdered(op, value, operand);
}

std::string GameObjectVariable::ToText() const { return value ? value->Name() : std::string("Null"); }

void GameObjectVariable::Apply(SetOperator op, const engine::Handle<engine::Object>& operand) {
    // Unsupported never returns, so the assignment below runs for Assign alone.
    if (op != SetOperator::Assign) Unsupported("GameObjectVariable", op);
    value = operand;
}

bool GameObjectVariable::Evaluate(CompareOperator op, const engine::Handle<engine::Object>& operand) const {
    if (op == CompareOperator::Equals) return value == operand;
    if (op == CompareOperator::NotEquals) return !(value == operand);
    return false;
}

} // namespace Quillon
