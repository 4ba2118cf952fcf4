/*
 * Each Run function calls its slot when filled and otherwise logs a warning, so callers need no
 * check; raising the restart events is left to the slots.
 */
#include "shell/MenuSeams.h"

#include "engine/Log.h"

using engine::Log;

void MenuSeams::RunOpenShop(const std::string& tab) {
    if (OpenShop) OpenShop(tab);
    else Log::Warning("There is no shop panel in this build; the shop tab " + tab + " stays closed");
}

void MenuSeams::RunRebootEpisode(const std::string& storyKey) {
    if (RebootEpisode) RebootEpisode(storyKey);
    else Log::Warning("Episode restarts are not in this build; " + storyKey + " is left as it is");
}

void MenuSeams::RunRebootSeason(const std::string& storyKey) {
    if (RebootSeason) RebootSeason(storyKey);
    else Log::Warning("Season restarts are not in this build; " + storyKey + " is left as it is");
}

// Slots and events are static, so without this they would outlive their owners.
void MenuSeams::Reset() {
    OpenShop = nullptr;
    RebootEpisode = nullptr;
    RebootSeason = nullptr;
    EpisodeReboot.Clear();
    SeasonReboot.Clear();
}
