/*
 * Tests whether a body type id is the story's current race or that race's direct parent, and
 * answers false when there is no story data.
 */
#include "story/runtime/choices/IfChoiceType.h"

#include "player/records/StoryData.h"
#include "story/assets/Story.h"
#include "story/assets/StoryAsset.h"

namespace Quillon {

bool IfChoiceType::IsHeroBodyType(int bodyType) {
    StoryData* data = Story::GetStoryData();
    if (!data) return false;
    if (data->currentRace == bodyType) return true;
    const auto race = Story::Instance().GetCurrentRace();
    return race && race->Parent && race->Parent->id == bodyType;
}

} // namespace Quillon
