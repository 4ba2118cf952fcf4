#pragma once
#include <memory>

#include "flowchart/AnyVariableAndDataPair.h"
#include "flowchart/Variable.h"
#include "story/assets/catalogue/StoryAsset.h"

namespace Quillon {

// One story-variable effect of a choice option. An alias asset, when set, names an integer
// flowchart variable by its assetID and takes precedence over the variable pair.
struct AffectedVariable {
    std::shared_ptr<StoryAsset> variableasset;
    SetOperator setOperator = SetOperator::Assign;
    int variableValue = 0;           // the operand used with variableasset
    AnyVariableAndDataPair varibles; // a variable with its own operand, used without variableasset
};

} // namespace Quillon
