/*
 * Answers a condition from the open story's fork record and logs the answer.
 */
#include "story/runtime/forks/IfChoiceCommand.h"

#include "engine/Log.h"
#include "player/records/PurchasedItems.h"
#include "story/runtime/episode/CurrentStoryRecord.h"

namespace Quillon {

bool IfChoiceCommand::EvaluateCondition() {
    PurchasedItems* record = CurrentStoryRecord("IfChoiceCommand");
    // The null test comes first, so a missing record makes the condition false and GotFork is not
    // called.
    const bool has = record && record->GotFork(choice, progress);
    engine::Log::Info(engine::Log::Format("has choice {0} {1}", choice, has));
    return has;
}

void IfChoiceCommand::Load(const std::string& choiceId, int episodeIndex) {
    choice = choiceId;
    progress = episodeIndex;
}

} // namespace Quillon
