#pragma once
#include "common/Global.h"
#include <string>

#include "common/Event.h"

// Restarts from the story menu. An episode restart puts the selected slot back to the episode-start
// snapshot (variables, the hero's looks and owned items, the characters) and clears the save point,
// scene and sounds, so the episode begins from its start block; a season restart empties the slot and
// sends it back to the first episode. Both save the whole record and then announce the restart.
class StoryReboot {
public:
    StoryReboot() = delete; // a set of operations, never an object

    // Raised after the restart's save was started, with the story key.
    static inline common::Global<Event<const std::string&>> EpisodeReboot;
    static inline common::Global<Event<const std::string&>> SeasonReboot;

    // The price of the restart offer; these operations do not charge it.
    static constexpr int resetCost = 1;

    // `storyKey` is the story card's name ("QY_Cover"); the record is made when absent.
    static void RebootEpisode(const std::string& storyKey);
    static void RebootSeason(const std::string& storyKey);
};
