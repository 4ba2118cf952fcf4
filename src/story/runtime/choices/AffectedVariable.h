#pragma once
#include <memory>

#include "story/assets/StoryAsset.h"
#include "story/runtime/core/AnyVariableAndDataPair.h"
#include "story/runtime/core/Variable.h"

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
