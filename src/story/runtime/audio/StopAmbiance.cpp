/*
 * Starts the ambience fade, empties the save's soundID whether or not a manager exists, and
 * continues without waiting for silence.
 */
#include "story/runtime/audio/StopAmbiance.h"

#include <string>

#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"
#include "story/runtime/audio/MusicManager.h"

namespace Quillon {

void StopAmbiance::OnEnter() {
    if (MusicManager* manager = MusicManager::Instance()) manager->StopAmbiance();
    if (StoryData* save = Story::GetStoryData()) save->soundID = std::string();
    Continue();
}

} // namespace Quillon
