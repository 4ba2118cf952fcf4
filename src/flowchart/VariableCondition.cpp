/*
 * Evaluates a list of variable comparisons joined by "and" or "or", and describes the same list as
 * text for the editor summary. Comparisons enter through the two LoadData forms or through
 * FoldLegacyFields.
 */
#include "flowchart/VariableCondition.h"

#include "engine/Log.h"

namespace Quillon {

bool VariableCondition::EvaluateCondition() {
    if (conditions.empty()) return false;
    // Starting values that leave the first result to decide: results true, false end with any =
    // true and all = false.
    bool any = false, all = true;
    // Every comparison is evaluated, none is skipped by an early answer.
    for (const auto& expression : conditions) {
        bool result = false;
        // Without a variable, result stays false, which fails an "and" list but leaves an "or"
        // list to the others.
        if (expression.anyVar.variable) expression.anyVar.Compare(expression.compareOperator, result);
        any = any || result;
        all = all && result;
    }
    return anyOrAllConditions == AnyOrAll::AllOf_AND ? all : any;
}

std::string VariableCondition::GetSummary() const {
    if (conditions.empty()) return "Error: No conditions";
    static const char* const ops[] = {"==", "!=", "<", ">", "<=", ">=", "contains"};
    std::string summary;
    for (const auto& e : conditions) {
        if (!summary.empty()) summary += anyOrAllConditions == AnyOrAll::AllOf_AND ? " and " : " or ";
        const Variable* v = e.anyVar.variable.Get();
        // The operator's number indexes ops, so that table must keep the order of CompareOperator.
        summary += (v ? v->key : std::string("<none>")) + " " + ops[static_cast<int>(e.compareOperator)] + " " +
                   e.anyVar.GetDataDescription();
    }
    return summary;
}

bool VariableCondition::HasReference(const Variable& variable) const {
    for (const auto& e : conditions)
        if (e.anyVar.variable.Get() == &variable) return true;
    return false;
}

void VariableCondition::LoadData(const AnyVariableAndDataPair& pair, CompareOperator op) {
    conditions.push_back(ConditionExpression{op, pair, {}});
}

void VariableCondition::LoadData(const std::vector<std::any>& data) {
    // The pointer form of any_cast gives null for another stored type instead of throwing, so
    // short and mistyped data both reach the error below, and nothing is appended.
    const auto* pair = data.size() > 0 ? std::any_cast<AnyVariableAndDataPair>(&data[0]) : nullptr;
    const auto* op = data.size() > 1 ? std::any_cast<CompareOperator>(&data[1]) : nullptr;
    if (!pair || !op) {
        engine::Log::Error(GetLocationIdentifier() + ": expected a variable pair and a compare operator");
        return;
    }
    LoadData(*pair, *op);
}

void VariableCondition::FoldLegacyFields() {
    if (!legacy->anyVar.variable) return;
    // Placed in front, so the summary names it first; copied before the record is reset.
    conditions.insert(conditions.begin(), ConditionExpression{legacy->compareOperator, legacy->anyVar, {}});
    legacy.Reset();
}

} // namespace Quillon
