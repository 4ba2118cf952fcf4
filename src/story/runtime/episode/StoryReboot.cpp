#include "story/runtime/episode/StoryReboot.h"

#include "engine/Log.h"
#include "player/Player.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"

using engine::Log;

void StoryReboot::RebootEpisode(const std::string& storyKey) {
    Log::Info("Reboot episode");
    PurchasedItems& record = Player::GetOrCreatePurchasedItems(storyKey);
    StoryData* selected = record.Story();
    if (!selected) {
        Log::Warning("Reboot episode: the story " + storyKey + " has no playthrough to restart");
        return;
    }
    // Worked on a copy and written back whole, so the slot never holds half a restart.
    StoryData save = *selected;
    LastSeriesData& snapshot = save.lastSeriesData ? *save.lastSeriesData : save.lastSeriesData.emplace();

    // A snapshot that was never taken (a record from before snapshots, or a slot restarted twice
    // without playing) holds only defaults: restoring from it would wipe the playthrough's
    // variables, looks, items and characters. They stay; only the position is reset.
    // A set snapshot is of the episode under way only while the slot holds a save point: an ended
    // episode clears both, but a record ended by an older build kept the snapshot marked set, and
    // restoring it would undo the finished episode.
    const bool underWay = save.savedBlock && !save.savedBlock->empty();
    if (snapshot.isSet && underWay) {
        snapshot.RestoreTo(save);
    } else if (snapshot.isSet) {
        Log::Warning("Reboot episode: the snapshot is of an episode already finished; the playthrough's variables "
                     "and items are kept");
    } else {
        Log::Warning("Reboot episode: no episode-start snapshot; the playthrough's variables and items are kept");
    }

    save.ambienceID = std::string();
    save.musicID = std::string();
    save.soundID = std::string();

    const int progress = record.Progress();
    Log::Info(Log::Format("{0} {1}", progress, !underWay));
    Log::Info(Log::Format("{0}", progress));
    Log::Info(Log::Format("{0}", progress));

    save.savedCommand = 0;
    save.savedBlock = std::string();
    save.viewID = std::string();
    save.BackgroundID = std::string();
    snapshot.isSet = false;

    record.UpdateStoryForSlot(std::move(save));

    // Only when the last list is this episode's: the earlier episodes' choices stand.
    if (auto* forks = record.ForksStory(); forks && *forks && static_cast<int>((*forks)->size()) == progress + 1)
        (*forks)->back().forks.emplace();

    DBProcessor::SetPlayerData();
    EpisodeReboot.Raise(storyKey);
}

void StoryReboot::RebootSeason(const std::string& storyKey) {
    Log::Info("Reboot season");
    PurchasedItems& record = Player::GetOrCreatePurchasedItems(storyKey);
    record.UpdateStoryForSlot(StoryData());
    record.SetProgress(0);
    if (auto* forks = record.ForksStory(); forks && *forks)
        for (auto& episode : **forks) episode.forks.emplace();
    DBProcessor::SetPlayerData();
    SeasonReboot.Raise(storyKey);
}
