#pragma once
#include <functional>
#include <optional>

#include "common/Global.h"

class PurchasedItems;
class StoryData;

// What the catalogue and the characters read of the story being played. The current story and the
// player's record sit above them, so the stories service fills the source as it is made (every
// current story is held by one); before that, each read gives no story.
class PlayedStory {
public:
    struct Source {
        std::function<std::optional<int>()> number;
        std::function<StoryData*()> currentData;
        std::function<StoryData*()> heroData;
        std::function<PurchasedItems*()> record;
    };
    static inline common::Global<Source> source;

    // The current story's number; none while no story is current.
    static std::optional<int> Number();
    // The selected playthrough of the current story's record, made when absent; null while no story
    // is current.
    static StoryData* CurrentData();
    // The hero's playthrough of the current-story object (made and bound when there is none); null
    // where that object has none.
    static StoryData* HeroData();
    // The open story's record of the current-story object; null while it is unbound.
    static PurchasedItems* Record();
};
