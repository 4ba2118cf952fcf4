#include "story/runtime/forks/CheckChoiceType.h"

#include "flowchart/Flowchart.h"
#include "story/runtime/forks/IfChoiceType.h"

namespace Quillon {

void CheckChoiceType::OnEnter() {
    if (!IfChoiceType::IsHeroBodyType(choice)) {
        Continue();
        return;
    }
    // An unknown block is logged by the flowchart; this block stops all the same.
    if (Flowchart* flowchart = GetFlowchart()) flowchart->ExecuteBlock(BlockName);
    StopParentBlock();
}

std::string CheckChoiceType::GetSummary() const {
    return "body type " + std::to_string(choice) + " -> " + (BlockName.empty() ? std::string("<None>") : BlockName);
}

} // namespace Quillon
