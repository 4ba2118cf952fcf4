/*
 * Checks what restarting an episode or a season does to a saved slot, to the count of saves and to
 * the events raised. PlayedEpisode and SetForks write the slot by hand, RebootEpisode or
 * RebootSeason then runs, and the assertions read the slot back through Hero, Slot and Forks. The
 * fixture subscribes to both reboot events and stores the save count at the moment of each raise,
 * so one comparison covers the key, the number of raises and their place after the save. An
 * episode restart rolls back only a slot in mid-episode with its snapshot set, so the tests vary
 * those two conditions.
 */
#include "story/runtime/episode/StoryReboot.h"

#include <gtest/gtest.h>

#include "common/Json.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "story/runtime/StoryFlowFixture.h"
#include "story/runtime/episode/SeriesEnd.h"

namespace {

using ForkTable = std::vector<std::vector<std::string>>;

class StoryRebootTest : public StoryFlowFixture {
protected:
    // gtest builds a new fixture object for each test, so both event lists start empty and the
    // handlers are in place before the test body runs.
    StoryRebootTest() {
        // Raised after the save: the handler sees how many saves were written by then.
        StoryReboot::EpisodeReboot.Subscribe([this](const std::string& key) {
            episodeEvents.push_back({key, Saves()});
        });
        StoryReboot::SeasonReboot.Subscribe([this](const std::string& key) { seasonEvents.push_back({key, Saves()}); });
    }

    // The state at the end of a played episode, with the snapshot taken when it started.
    void PlayedEpisode(bool snapshotTaken) {
        // Nearly every value set here differs from the snapshot below, so a restored field shows
        // up in the assertions: Love is 5 against 3, the cloth 7 against 3, the hair 2 against 0.
        StoryData& hero = Hero();
        hero.variables({{{"Love", "5", "Quillon.IntegerVariable"}, {"Met", "True", "Quillon.BooleanVariable"}}});
        hero.currentCloth = 7;
        hero.currentHair = 2;
        hero.currentRace = 1;
        hero.currentJewelry = 4;
        hero.avalibleCloth = {0, 3, 7};
        hero.avalibleHair = {0, 2};
        hero.avalibleJewelry = {4};
        hero.avalibleType = {0, 1};
        hero.CurrentJewelryDic = common::OrderedMap<int>{{"Ears", 4}};
        hero.characterDatas = std::vector<CharacterData>{
            {"Ann", "Annie", CharacterData::DrawElements::TRUE, "coat", "none", "bob", true}};
        hero.musicID = "theme";
        hero.soundID = "rain";
        hero.ambienceID = "street";
        hero.savedBlock = "Act2";
        hero.savedCommand = 12;
        hero.viewID = "Views.Left";
        hero.BackgroundID = "Harbour";
        // A reference, so the writes below land in the slot's own snapshot; lastSeriesData must
        // already hold a value here.
        LastSeriesData& snapshot = *hero.lastSeriesData;
        // Met is missing on purpose: a restore has to drop variables first set during the episode,
        // not merely put Love back to 3.
        snapshot.seriesVar = {{{"Love", "3", "Quillon.IntegerVariable"}}};
        snapshot.characterDatas = std::vector<CharacterData>{
            {"Ann", "Ann", CharacterData::DrawElements::NONE, "none", "none", "none", false}};
        snapshot.purchasedCloth = {0, 3};
        snapshot.purchasedHaircuts = {0};
        // The episode started with no jewelry at all, so the item 4 owned above has to go on a
        // restore.
        snapshot.purchasedJewelry = std::vector<int>{};
        snapshot.CurrentJewelryDic = common::OrderedMap<int>{};
        snapshot.seriesStartCloth = 3;
        snapshot.seriesStartHaircut = 0;
        snapshot.seriesStartRace = 1;
        snapshot.seriesStartJewelry = 0;
        // The snapshot's values are filled in even when this flag is false. A restart that ignored
        // the flag would then be noticed, because Love would fall from 5 to 3.
        snapshot.isSet = snapshotTaken;
    }
    // The progress is the zero-based episode index and need not match the table's length: progress
    // 2 with two lists means that nothing is recorded yet for the current episode.
    void SetForks(const ForkTable& table, int progress) {
        Slot().Progress = progress;
        // Replaces any list left by an earlier call, which the tests that call this in a loop rely
        // on.
        Slot().Forks.emplace();
        // The type is written ::Forks because the fixture's own Forks() method hides that name
        // inside the class.
        for (const auto& ids : table) {
            ::Forks entry;
            entry.forks = ids;
            Slot().Forks->push_back(entry);
        }
    }
    // Reads an absent fork list as an empty table and an entry with absent ids as an empty list,
    // so {} in an expected table does not tell null from empty.
    ForkTable Forks() {
        ForkTable table;
        for (const auto& entry : Slot().Forks.value_or(std::vector<::Forks>()))
            table.push_back(entry.forks.value_or(std::vector<std::string>()));
        return table;
    }

    // The defaulted comparison lets a test match a whole event list at once. With {{"QY_Cover",
    // 1}}, a second raise would change the length, and a raise before the save would store 0.
    struct Raised {
        std::string key;
        int savesBefore;
        friend bool operator==(const Raised&, const Raised&) = default;
    };
    std::vector<Raised> episodeEvents, seasonEvents;
};

TEST_F(StoryRebootTest, AnEpisodeRestartReturnsTheSlotToTheEpisodeStartSnapshot) {
    PlayedEpisode(true);
    SetForks({{"a"}, {"b"}}, 1);
    StoryReboot::RebootEpisode("QY_Cover");

    const StoryData& hero = Hero();
    EXPECT_EQ(hero.VariablesForSaving(), (SerializedVariable::List{{{"Love", "3", "Quillon.IntegerVariable"}}}))
        << "variables set during the episode are gone";
    // | look    | worn at the end | after |
    // | cloth   | 7 (bought)      | 3     |
    // | hair    | 2               | 0     |
    // | race    | 1               | 1     |
    // | jewelry | 4               | 0     |
    EXPECT_EQ(hero.currentCloth, 3);
    EXPECT_EQ(hero.currentHair, 0);
    EXPECT_EQ(hero.currentRace, 1);
    EXPECT_EQ(hero.currentJewelry, 0);
    EXPECT_EQ(hero.avalibleCloth, (std::vector<int>{0, 3})) << "the cloth bought in the episode is dropped";
    EXPECT_EQ(hero.avalibleHair, (std::vector<int>{0}));
    EXPECT_EQ(hero.avalibleJewelry, (std::vector<int>{}));
    EXPECT_EQ(hero.avalibleType, (std::vector<int>{0, 1})) << "owned body types stay";
    EXPECT_EQ(hero.CurrentJewelryDic, common::OrderedMap<int>{});
    // Asserted rather than expected, because front() on an absent or empty list would be undefined
    // behaviour.
    ASSERT_TRUE(hero.characterDatas && hero.characterDatas->size() == 1);
    const CharacterData& ann = hero.characterDatas->front();
    EXPECT_EQ(ann.characterName, std::optional<std::string>("Ann"));
    EXPECT_EQ(ann.tempClothRef, std::optional<std::string>("none"));
    EXPECT_EQ(ann.tempHairRef, std::optional<std::string>("none"));
    // The comparison is with an optional that holds "", so a field reset to no value at all would
    // fail here.
    for (const auto* cleared :
         {&hero.musicID, &hero.soundID, &hero.ambienceID, &hero.savedBlock, &hero.viewID, &hero.BackgroundID})
        EXPECT_EQ(*cleared, std::optional<std::string>(""));
    EXPECT_EQ(hero.savedCommand, 0);
    EXPECT_FALSE(hero.lastSeriesData->isSet) << "the next start takes a new snapshot";
    // Progress 1 selects the second list: "b" is forgotten, "a" from the earlier episode stays,
    // and the emptied list keeps its place in the table.
    EXPECT_EQ(Forks(), (ForkTable{{"a"}, {}}));
    EXPECT_EQ(Slot().Progress, 1);

    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(episodeEvents, (std::vector<Raised>{{"QY_Cover", 1}})) << "raised once, after the save";
    EXPECT_TRUE(seasonEvents.empty());
    EXPECT_TRUE(log.Contains(common::LogLevel::Info, "Reboot episode"));
}

struct ForkCase {
    const char* name;
    int progress;
    ForkTable before, after;
};

TEST_F(StoryRebootTest, OnlyTheCurrentEpisodesForksAreForgotten) {
    // In the second row progress 2 points past a table of two lists, so there is nothing to clear
    // and the table must not be padded to three. In the first row index 2 exists and is emptied in
    // place.
    const ForkCase cases[] = {
        {"CurrentEpisodeHasForks", 2, {{"a"}, {}, {"b", "c"}}, {{"a"}, {}, {}}},
        {"NoForkRecordedThisEpisode", 2, {{"a"}, {"b"}}, {{"a"}, {"b"}}},
        {"FirstEpisode", 0, {{"a"}}, {{}}},
        {"NoForksAtAll", 0, {}, {}},
    };
    for (const auto& c : cases) {
        // Set up again for each row, since a restart clears both the snapshot flag and the saved
        // position, and the next row would no longer start in mid-episode.
        PlayedEpisode(true);
        SetForks(c.before, c.progress);
        StoryReboot::RebootEpisode("QY_Cover");
        EXPECT_EQ(Forks(), c.after) << c.name;
    }
}

TEST_F(StoryRebootTest, AnEpisodeWhoseSnapshotWasNeverTakenKeepsThePlaythroughAndLosesOnlyItsPosition) {
    PlayedEpisode(false);
    // Taken before the restart, as JSON, so that variables and characters can be compared in their
    // serialised form.
    const common::Json before = common::WriteJson(Hero());
    StoryReboot::RebootEpisode("QY_Cover");

    const StoryData& hero = Hero();
    // The count is checked first so that the JSON comparison below cannot pass on two empty lists.
    EXPECT_EQ(hero.VariablesForSaving()->size(), 2u);
    EXPECT_EQ(common::WriteJson(hero.VariablesForSaving()), before["variables"]);
    EXPECT_EQ(common::WriteJson(hero.characterDatas), before["characterDatas"]);
    EXPECT_EQ(hero.currentCloth, 7);
    EXPECT_EQ(hero.avalibleCloth, (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(hero.savedBlock, std::optional<std::string>(""));
    EXPECT_EQ(hero.savedCommand, 0);
    EXPECT_EQ(hero.BackgroundID, std::optional<std::string>(""));
    EXPECT_TRUE(
        log.Contains(common::LogLevel::Warning,
                     "Reboot episode: no episode-start snapshot; the playthrough's variables and items are kept"));
    EXPECT_EQ(episodeEvents, (std::vector<Raised>{{"QY_Cover", 1}}));
}

TEST_F(StoryRebootTest, ARestartAfterTheEpisodesEndKeepsWhatTheFinishedEpisodeEarned) {
    Quillon::Block& end = flowchart->AddBlock("End");
    // With no duration the end block gets through within the three frames stepped below.
    end.AddCommand<Quillon::SeriesEnd>().duration = 0;
    // Ended by the episode's last command, and ended by an older build, which left the snapshot
    // marked as set: either way the next episode has not started, so there is nothing to take back.
    for (const bool endedHere : {true, false}) {
        SCOPED_TRACE(endedHere ? "ended here" : "ended by an older build");
        PlayedEpisode(true);
        SetForks({{"Follow"}}, 0);
        if (endedHere) {
            flowchart->ExecuteBlock(&end);
            StepFrames(3);
            EXPECT_FALSE(Hero().lastSeriesData->isSet) << "the end leaves no snapshot to restore";
        } else {
            // The snapshot flag stays true in this branch. Only the empty saved block and the
            // advanced Progress set the slot apart from one in mid-episode.
            Hero().savedBlock = "";
            Slot().Progress = 1;
        }
        const common::Json ended = common::WriteJson(Hero());
        // Counted here because the writes of the previous pass are included in Saves(); only the
        // restart's own save should be added.
        const int saves = Saves();
        StoryReboot::RebootEpisode("QY_Cover");

        const common::Json restarted = common::WriteJson(Hero());
        for (const char* kept : {"variables", "characterDatas", "avalibleCloth", "avalibleHair", "avalibleJewelry",
                                 "currentCloth", "currentHair", "CurrentJewelryDic"})
            EXPECT_EQ(restarted[kept], ended[kept]) << kept;
        EXPECT_EQ(Slot().Progress, 1);
        // Progress is 1 by now, while "Follow" sits at index 0, so it belongs to the finished
        // episode and not to the one being restarted.
        EXPECT_EQ(Forks(), (ForkTable{{"Follow"}})) << "the finished episode's choice stands";
        EXPECT_EQ(Saves(), saves + 1);
        // The last write is the one the restart made. Parsing it shows that the kept variables
        // reached the stored record and not just the slot in memory.
        const auto saved = common::Json::parse(cloud.db->WritesAt("users/u1").back());
        EXPECT_EQ(saved["Stories"]["QY_Cover"]["Slots"][0]["Data"]["variables"], ended["variables"]);
    }
}

TEST_F(StoryRebootTest, ASeasonRestartEmptiesTheSlotAndKeepsTheRestOfTheStoryRecord) {
    PlayedEpisode(true);
    SetForks({{"a"}, {"b"}, {"c"}}, 2);
    // These two fields sit on the story's record, outside the slot, so emptying the slot must
    // leave them alone.
    Record().purchasedCloth = {9};
    Record().UnlockedCutscenes = {"Harbour"};
    StoryReboot::RebootSeason("QY_Cover");

    // Comparing with a default StoryData checks every serialised field at once, the episode-start
    // snapshot included if it is written.
    EXPECT_EQ(common::WriteJson(Hero()), common::WriteJson(StoryData())) << "a fresh save";
    EXPECT_EQ(Slot().Progress, 0) << "the menu offers episode 1";
    // Unlike an episode restart, this empties the lists of all three episodes, but the table keeps
    // its length.
    EXPECT_EQ(Forks(), (ForkTable{{}, {}, {}}));
    EXPECT_EQ(Record().purchasedCloth, (std::vector<int>{9}));
    EXPECT_EQ(Record().UnlockedCutscenes, (std::vector<std::string>{"Harbour"}));
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(seasonEvents, (std::vector<Raised>{{"QY_Cover", 1}})) << "raised once, after the save";
    EXPECT_TRUE(episodeEvents.empty());
    EXPECT_TRUE(log.Contains(common::LogLevel::Info, "Reboot season"));
}

TEST_F(StoryRebootTest, AStoryWithoutARecordIsMadeAndRestarted) {
    // No setup comes before this call, so the record has to be made by the restart itself. The
    // event's count of 1 shows that a single save had been written by then.
    StoryReboot::RebootSeason("Other_Cover");
    PurchasedItems* made = nullptr;
    ASSERT_TRUE(Player::HasItem("Other_Cover", made));
    EXPECT_EQ(seasonEvents, (std::vector<Raised>{{"Other_Cover", 1}}));
}

} // namespace
