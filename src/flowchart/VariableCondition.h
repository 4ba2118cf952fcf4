#pragma once
#include <string>
#include <vector>

#include "engine/SideRecord.h"
#include "flowchart/AnyVariableAndDataPair.h"
#include "flowchart/Condition.h"

namespace Quillon {

enum class AnyOrAll { AnyOf_OR = 0, AllOf_AND = 1 };

// One comparison of a condition: a variable, an operator and an operand.
struct ConditionExpression {
    CompareOperator compareOperator = CompareOperator::Equals;
    AnyVariableAndDataPair anyVar;
    std::string _asset; // key of the alias asset the importer picked the variable by (authoring data)
};

// A condition over story variables: true when any (or all) of its comparisons hold. An empty list
// is false, and so is a comparison without a variable.
class VariableCondition : public Condition {
public:
    AnyOrAll anyOrAllConditions = AnyOrAll::AnyOf_OR;
    std::vector<ConditionExpression> conditions;

    // Older single-comparison form, kept for stored data; folded into `conditions` when loaded.
    struct Legacy {
        CompareOperator compareOperator = CompareOperator::Equals;
        AnyVariableAndDataPair anyVar;
    };
    engine::SideRecord<Legacy> legacy;

    bool EvaluateCondition() override;
    std::string GetSummary() const override;
    bool HasReference(const Variable& variable) const override;

    // The importer's setter: appends one comparison.
    void LoadData(const AnyVariableAndDataPair& pair, CompareOperator op);
    using Command::LoadData;
    // data: {AnyVariableAndDataPair, CompareOperator}.
    void LoadData(const std::vector<std::any>& data) override;

    // Moves the older single comparison, when it names a variable, into `conditions`.
    void FoldLegacyFields();

protected:
    void OnWake() override { FoldLegacyFields(); }
};

class If : public VariableCondition {};

class ElseIf : public VariableCondition {
public:
    bool IsElseIf() const override { return true; }
};

} // namespace Quillon
