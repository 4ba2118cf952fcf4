/*
 * Copies the command's four flags into the record of the open story, and lets the block go on
 * whether or not there is one.
 */
#include "story/runtime/commands/SetActiveAccessory.h"

#include "engine/Log.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"

namespace Quillon {

void SetActiveAccessory::OnEnter() {
    if (StoryData* data = Story::GetStoryData()) {
        // All four are written each time, so a flag left at its default true turns a layer hidden
        // earlier back on.
        data->activeRace = activeRace;
        data->activeCloth = activeCloth;
        data->activeHair = activeHair;
        data->activeJewelry = activeJewelry;
    } else {
        engine::Log::Warning(GetLocationIdentifier() + ": no story is open; the portrait layers stay as they are");
    }
    Continue();
}

std::string SetActiveAccessory::GetSummary() const {
    return engine::Log::Format("race {0}, cloth {1}, hair {2}, jewelry {3}", activeRace, activeCloth, activeHair,
                               activeJewelry);
}

} // namespace Quillon
