/*
 * Hands the achievement to the registry's hook and logs a standard exception thrown there with the
 * command's location, so a failed step still reaches Continue() and does not hold up the block.
 */
#include "story/runtime/commands/AddAchievStepCommand.h"

#include "engine/Log.h"
#include "flowchart/MissingPiece.h"

namespace Quillon {

void AddAchievStepCommand::OnEnter() {
    if (AddStep) {
        try {
            AddStep(achiev);
        } catch (const std::exception& e) {
            engine::Log::Error(GetLocationIdentifier() + ": the achievement step failed: " + e.what());
        }
    } else {
        MissingPiece::Report("achievements", "No achievement registry: achievement steps (here " + AchievName(achiev) +
                                                 ") are not counted");
    }
    Continue();
}

} // namespace Quillon
