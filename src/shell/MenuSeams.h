#pragma once
#include <functional>
#include <string>

#include "common/Event.h"

// What the story menu asks of parts that other work owns: the shop panel and the episode and season
// restarts of the story runtime. Each is a slot that the owning part fills when it is built; an empty
// slot logs that the feature is not there and does nothing, so the menu runs before those parts exist.
struct MenuSeams {
    // Opens the shop panel on a tab ("Energy" from the "NoHearts" dialog).
    static inline std::function<void(const std::string& tab)> OpenShop;
    // Restarts the current episode, or the whole season, of the story with this key (the story
    // definition's name), saves the record and raises the matching event below.
    static inline std::function<void(const std::string& storyKey)> RebootEpisode;
    static inline std::function<void(const std::string& storyKey)> RebootSeason;
    // Raised with the story key after a restart; the story preview redraws on them.
    static inline Event<const std::string&> EpisodeReboot;
    static inline Event<const std::string&> SeasonReboot;

    static void RunOpenShop(const std::string& tab);
    static void RunRebootEpisode(const std::string& storyKey);
    static void RunRebootSeason(const std::string& storyKey);

    static void Reset(); // every slot empty, every handler gone
};
