#pragma once
#include "common/Global.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class PlayerData;
class StoryConfigurator;

// The step-by-step upgrade of records stored in the two older forms to the current one (Version 2).
// Version 0 kept each story's one playthrough on a list of story records (purchasedItems); version 1
// has the per-story map with save slots but keeps the dates as texts. Each step ends with a
// whole-record save, so an upgrade cut short goes on from the last step on the next load.
//
// An old entry of a story the content does not know stays on the obsolete list, which is written
// back while it holds any, until a run with that story places it.
//
// The members the old form kept on the story record (forks, Forks, variables, storyProgress) stay
// as they were after the upgrade, though nothing reads them any more: forks and variables are
// copied nowhere else, and dropping them would lose what an older game wrote.
class RecordMigration {
public:
    // A story card as the upgrade needs it: the key of the story's record ("QY_Cover") and the story
    // id the old records name.
    struct StoryCard {
        std::string name;
        int storyID = 0;
    };
    using Cards = std::vector<StoryCard>;
    // Writes the whole record.
    using Save = std::function<void(const PlayerData&)>;

    // The record version this game writes; a stored record of a higher one is left untouched.
    static constexpr int CurrentVersion = 2;

    // The story cards the content brings, for the upgrade on load; set by the app shell. None when
    // the content did not load whole: the upgrade waits for a run that knows every story.
    static inline common::Hook<std::optional<Cards>()> CardsSource;
    static std::optional<Cards> KnownCards();

    // Whether `record` is older than the current version or keeps old entries not yet placed.
    static bool Pending(const PlayerData& record);

    // Upgrades `record` to the current version, saving after each step; a current record is left
    // alone. `slots` gives a version-0 story its save slots (null, or one that gives none: one open
    // slot).
    static void Migrate(PlayerData& record, const Cards& cards, const StoryConfigurator* slots, const Save& save);
    // Version 0 to 1: the obsolete list becomes the per-story map.
    static void From_0_To_1(PlayerData& record, const Cards& cards, const StoryConfigurator* slots, const Save& save);
    // Moves the obsolete list's entries of known stories to the map; an entry of a story `cards` lack
    // stays on the list for a later run. True when something moved.
    static bool PlaceOldEntries(PlayerData& record, const Cards& cards, const StoryConfigurator* slots);
    // Version 1 to 2: the dates are read from their old texts.
    static void From_0_To_2(PlayerData& record, const Save& save);
};
