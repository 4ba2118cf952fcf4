/*
 * Applies an operator with its operand to a variable and moves the block on. OnEnter guards Apply,
 * which either continues itself or leaves the step to Recorded. LoadData fills in the operands
 * from code, and FoldLegacyFields from an older set of fields.
 */
#include "flowchart/SetVariable.h"

#include <exception>

#include "engine/Log.h"

namespace Quillon {

void SetVariable::OnEnter() {
    try {
        Apply();
    } catch (const std::exception& e) {
        // A failed operation is logged and the block goes on.
        engine::Log::Error(std::string("SetVariable error ") + e.what());
        Continue();
    }
}

void SetVariable::Apply() {
    const Variable& target = anyVar.SetOp(setOperator);
    if (!Recorded) {
        Continue();
        return;
    }
    // Continue is not called on this path; going on is left to Recorded.
    Recorded(*this, target);
}

std::string SetVariable::GetSummary() const {
    const Variable* v = anyVar.variable.Get();
    if (!v) return "Error: Variable not selected";
    // Indexed by the operator's number, so the order must match SetOperator.
    static const char* const ops[] = {" = ", " =! ", " += ", " -= ", " *= ", " /= "};
    return v->key + ops[static_cast<int>(setOperator)] + anyVar.GetDataDescription();
}

void SetVariable::LoadData(SetOperator op, Variable* target, int quantity) {
    anyVar.variable = target ? target->GetHandle<Variable>() : engine::Handle<Variable>();
    setOperator = op;
    anyVar.data.integerData.val = quantity; // the literal: a generated command has no operand variable
    engine::Log::Info("HIDDENSTAT " + (target ? target->key : std::string()));
}

void SetVariable::LoadData(const std::vector<std::any>& data) {
    // The pointer form of any_cast gives null on any type mismatch, so a short or wrongly typed
    // list leaves the command unchanged.
    const auto* op = data.size() > 0 ? std::any_cast<SetOperator>(&data[0]) : nullptr;
    Variable* const* target = data.size() > 1 ? std::any_cast<Variable*>(&data[1]) : nullptr;
    const int* quantity = data.size() > 2 ? std::any_cast<int>(&data[2]) : nullptr;
    if (!op || !target || !quantity) {
        engine::Log::Error(GetLocationIdentifier() + ": expected a set operator, a variable and an integer");
        return;
    }
    LoadData(*op, *target, *quantity);
}

void SetVariable::FoldLegacyFields() {
    if (!legacy->variable) return;
    anyVar.variable = legacy->variable;
    anyVar.data.booleanData = legacy->booleanData;
    anyVar.data.integerData = legacy->integerData;
    anyVar.data.others.Edit().floatData = legacy->floatData;
    anyVar.data.others.Edit().stringData = legacy->stringData;
    // Clearing the variable makes a second call return at once, so it cannot overwrite later
    // edits.
    legacy.Edit().variable.Reset(); // the operands stay, as stored
}

} // namespace Quillon
