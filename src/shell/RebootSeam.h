#pragma once
#include <functional>
#include <string>

#include "common/Event.h"

// The episode and season restarts that the story menu offers belong to the story runtime, which does
// not have them yet. The menu reaches them only through these slots: the runtime fills the two
// operations and raises the two events (or the slots forward to its own), and nothing else in the menu
// changes. An empty slot logs that restarts are not in the build and does nothing.
struct RebootSeam {
    // Restarts the current episode, or the whole season, of the story with this key (the story
    // definition's name), saves the record and raises the matching event below.
    static inline std::function<void(const std::string& storyKey)> RebootEpisode;
    static inline std::function<void(const std::string& storyKey)> RebootSeason;
    // Raised with the story key after a restart; the story preview redraws on them.
    static inline Event<const std::string&> EpisodeReboot;
    static inline Event<const std::string&> SeasonReboot;

    static void RunRebootEpisode(const std::string& storyKey);
    static void RunRebootSeason(const std::string& storyKey);

    static void Reset(); // both slots empty, every handler gone
};
