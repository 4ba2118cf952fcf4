/*
 * Passes a restart request to the operation in the matching static slot, or logs a warning naming
 * the story when the slot is empty, because calling an empty std::function would throw.
 */
#include "shell/RebootSeam.h"

#include "engine/Log.h"

using engine::Log;

void RebootSeam::RunRebootEpisode(const std::string& storyKey) {
    if (RebootEpisode) RebootEpisode(storyKey);
    else Log::Warning("Episode restarts are not in this build; " + storyKey + " is left as it is");
}

void RebootSeam::RunRebootSeason(const std::string& storyKey) {
    if (RebootSeason) RebootSeason(storyKey);
    else Log::Warning("Season restarts are not in this build; " + storyKey + " is left as it is");
}

void RebootSeam::Reset() {
    RebootEpisode = nullptr;
    RebootSeason = nullptr;
    EpisodeReboot.Clear();
    SeasonReboot.Clear();
}
