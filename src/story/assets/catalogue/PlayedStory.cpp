/*
 * Each read tests its own function in `source`, so a partly filled source still works, with none
 * or null for the rest.
 */
#include "story/assets/catalogue/PlayedStory.h"

std::optional<int> PlayedStory::Number() { return source.number ? source.number() : std::nullopt; }

StoryData* PlayedStory::CurrentData() { return source.currentData ? source.currentData() : nullptr; }

StoryData* PlayedStory::HeroData() { return source.heroData ? source.heroData() : nullptr; }

PurchasedItems* PlayedStory::Record() { return source.record ? source.record() : nullptr; }
