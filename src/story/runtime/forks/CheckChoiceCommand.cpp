/*
 * Looks one fork up in the open story's record and either lets the block go on or hands over to a
 * named block of the same flowchart.
 */
#include "story/runtime/forks/CheckChoiceCommand.h"

#include "engine/Log.h"
#include "flowchart/Flowchart.h"
#include "player/records/PurchasedItems.h"
#include "story/runtime/episode/CurrentStoryRecord.h"

namespace Quillon {

void CheckChoiceCommand::OnEnter() {
    PurchasedItems* record = CurrentStoryRecord("CheckChoiceCommand");
    // Without a record the fork counts as not taken, so the story moves on.
    if (!record || !record->GotFork(choice, progress)) {
        Continue();
        return;
    }
    engine::Log::Info("Ok?");
    // An unknown block is logged by the flowchart; this block stops all the same.
    if (Flowchart* flowchart = GetFlowchart()) flowchart->ExecuteBlock(BlockName);
    // This path never calls Continue: the block ends here and the named one takes over.
    StopParentBlock();
}

std::string CheckChoiceCommand::GetSummary() const {
    return engine::Log::Format("{0} ({1}) -> {2}", choice, progress,
                               BlockName.empty() ? std::string("<None>") : BlockName);
}

void CheckChoiceCommand::LoadData(const std::string& choiceId, const std::string& blockName) {
    choice = choiceId;
    BlockName = blockName;
}

} // namespace Quillon
