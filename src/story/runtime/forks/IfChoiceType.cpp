/*
 * Matches the hero's current body type against an id, directly or through its parent.
 */
#include "story/runtime/forks/IfChoiceType.h"

#include "player/records/StoryData.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/current/Story.h"

namespace Quillon {

bool IfChoiceType::IsHeroBodyType(int bodyType) {
    StoryData* data = Story::GetStoryData();
    if (!data) return false;
    if (data->currentRace == bodyType) return true;
    const auto race = Story::Instance().GetCurrentRace();
    // Only one step up is looked at: if 12 has parent 10 and 10 has parent 4, a hero of type 12
    // matches 12 and 10 but not 4.
    return race && race->Parent && race->Parent->id == bodyType;
}

} // namespace Quillon
