/*
 * Plays the end of an episode and checks three results: the player record, the save sent to the
 * cloud, and the rows of the summary screen. A test first puts values into the episode's start
 * snapshot and the hero's current variables. It then either hands values straight to a summary or
 * runs a block holding the end command, which builds its own summary. Rows appear on a timer, so
 * each expectation depends on how many frames were stepped before it.
 */
#include "story/runtime/episode/SeriesEnd.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Json.h"
#include "engine/AssetStore.h"
#include "engine/Templates.h"
#include "engine/ui/UiText.h"
#include "shell/startup/GameContent.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/runtime/StoryFlowFixture.h"
#include "story/runtime/episode/EndSeriesUI.h"
#include "story/runtime/episode/VariablePref.h"

using namespace Quillon;

namespace {

// An episode scene with the shipped summary templates, a catalogue with stat aliases, and a
// playthrough whose episode started from a snapshot.
class SeriesEndTest : public StoryFlowFixture {
protected:
    SeriesEndTest() {
        RegisterGameContent();
        // Template keys resolve to JSON files in the content tree, relative to the fixtures
        // folder. A key with no file gives nullopt instead of a path that would fail later on
        // opening.
        engine::AssetStore::Shared().SetLocator([](const std::string& key) -> std::optional<std::filesystem::path> {
            auto file = std::filesystem::path(STORIES_FIXTURES) / "../../content/shell" / (key + ".json");
            return std::filesystem::exists(file) ? std::optional(file) : std::nullopt;
        });
        catalogue = &host.CreateObject("StoryDB").Add<StoryDB>();
    }

    // Puts a variable in the catalogue by name only. The end command lists aliased variables even
    // when the hero has no value for them, as Trust shows below.
    void Alias(const std::string& variable) {
        auto asset = std::make_shared<StoryAsset>();
        asset->assetID = variable;
        catalogue->variableAliases.push_back(asset);
    }
    void Stat(const std::string& name, const std::string& value) {
        SerializedVariable::SetValue(name, value, "Quillon.IntegerVariable", &Hero().variables());
    }
    // Writes straight into the snapshot, past SetValue, so a second call with the same name adds a
    // second entry. The snapshot and its list must already exist.
    void AtStart(const std::string& name, const std::string& value) {
        Hero().lastSeriesData->seriesVar->push_back({name, value, "Quillon.IntegerVariable"});
    }

    // The summary's rows as "description counter", in the order shown.
    std::vector<std::string> Rows(const EndSeriesUI& summary) {
        // Children without a VariablePref are passed over, so other objects under the content node
        // do not disturb the comparison. The order is that of the children.
        std::vector<std::string> rows;
        for (const auto& child : summary.content->Children())
            if (auto* row = child->Get<VariablePref>())
                rows.push_back(row->statDescriptionText->Text() + " " + row->statCounterText->Text());
        return rows;
    }

    EndSeriesUI& MakeSummary() {
        auto* summary = engine::Templates::Instantiate("Prefabs/EndSeriesUI").Get<EndSeriesUI>();
        StepFrames(1);
        return *summary;
    }

    StoryDB* catalogue = nullptr;
};

// The first row comes at 0.3 s and the others 0.5 s apart: Love at 0.3, Trust at 0.8, New at 1.3,
// Late at 1.8 and Coins at 2.3. The checks fall at 0.2, 0.4, 0.9 and 2.9 s, clear of those
// moments. Skipped stats take no turn in the timing.
TEST_F(SeriesEndTest, TheSummaryShowsEachChangedStatThenTheCoins) {
    // | stat    | at start | now   | row       |
    // | Love    | 3        | 5     | +2        |
    // | Trust   | 5        | 2     | -3        |
    // | Calm    | 7        | 7     | (none)    |
    // | New     | (none)   | 4     | +4        |
    // | Zero    | (none)   | 0     | (none)    |
    // | Odd     | 1        | "1.5" | (skipped) |
    // | Late    | "x"      | 1     | +1        |  a start value that is not a number counts as absent
    AtStart("Love", "3");
    AtStart("Trust", "5");
    AtStart("Calm", "7");
    AtStart("Odd", "1");
    AtStart("Late", "x");
    EndSeriesUI& summary = MakeSummary();
    summary.ShowVariables({{"Love", "5", nullptr},
                           {"Trust", "2", nullptr},
                           {"Calm", "7", nullptr},
                           {"New", "4", nullptr},
                           {"Zero", "0", nullptr},
                           {"Odd", "1.5", nullptr},
                           {"Late", "1", nullptr}});
    StepFrames(2, 0.1);
    EXPECT_TRUE(Rows(summary).empty()) << "the first row waits 0.3 s";
    StepFrames(2, 0.1);
    EXPECT_EQ(Rows(summary), (std::vector<std::string>{"Love +2"}));
    StepFrames(5, 0.1);
    EXPECT_EQ(Rows(summary), (std::vector<std::string>{"Love +2", "Trust -3"})) << "0.5 s between rows";
    StepFrames(20, 0.1);
    EXPECT_EQ(Rows(summary), (std::vector<std::string>{"Love +2", "Trust -3", "New +4", "Late +1", "Coins +2"}));
    EXPECT_TRUE(
        log.Contains(common::LogLevel::Warning, "EndSeriesUI: Odd is not a whole number (\"1.5\"); no row for it"));
}

// Love is 0 and has no start value, which counts as no change. The coins row then takes the first
// turn, at 0.3 s, and is there when the check comes at 0.4 s.
TEST_F(SeriesEndTest, WithNothingChangedOnlyTheCoinsRowShowsAfterTheFirstDelay) {
    EndSeriesUI& summary = MakeSummary();
    summary.ShowVariables({{"Love", "0", nullptr}});
    StepFrames(4, 0.1);
    EXPECT_EQ(Rows(summary), (std::vector<std::string>{"Coins +2"}));
}

TEST_F(SeriesEndTest, EndingAnEpisodeClosesTheSaveAddsTheCoinsInOneSaveAndShowsTheSummary) {
    Alias("Love");
    Alias("Trust");
    Stat("Love", "4");
    AtStart("Love", "1");
    // The saved block starts non-empty so that its clearing can be seen afterwards.
    Hero().savedBlock = "Finale";
    Slot().Progress = 1;
    Player::Instance().playerData->coins = 50;
    std::vector<std::pair<int, int>> coinEvents;
    Player::OnCoinChange.Subscribe([&](int change, int before) { coinEvents.push_back({change, before}); });

    Block& end = flowchart->AddBlock("End");
    SeriesEnd& command = end.AddCommand<SeriesEnd>();
    command.endSeriesUI = "Prefabs/EndSeriesUI";
    // The block is run without stepping a frame, so the checks up to the log line prove that the
    // save, the coins and the event all happen inside this call, before the fade has begun to
    // move.
    flowchart->ExecuteBlock(&end, 0, [this] { ++done; });

    EXPECT_EQ(Hero().savedBlock, std::optional<std::string>(""));
    EXPECT_EQ(Slot().Progress, 2);
    EXPECT_EQ(Player::Instance().Coins(), 52);
    EXPECT_EQ(coinEvents, (std::vector<std::pair<int, int>>{{2, 50}})) << "the counters hear of the coins";
    const auto saves = cloud.db->WritesAt("users/u1");
    ASSERT_EQ(saves.size(), 1u) << "one save carries the closed episode and the coins";
    const auto saved = common::Json::parse(saves.back());
    EXPECT_EQ(saved["coins"], 52);
    EXPECT_EQ(saved["Stories"]["QY_Cover"]["Slots"][0]["Progress"], 2);
    // Trust has an alias but no stored value and is reported as 0. Love was 1 at the start and is
    // 4 now, which becomes the row Love +3 further down.
    EXPECT_EQ(command.infos, (std::vector<std::string>{" Love : 4", "Trust : 0"}));
    EXPECT_TRUE(log.Contains(common::LogLevel::Info, "Love exist in player variables , calculating diff"));

    // Eight frames make 0.8 s, just past the 0.75 s fade, so the summary exists while the block is
    // still waiting to go on.
    StepFrames(8, 0.1); // the fade covers the screen in 0.75 s
    ASSERT_TRUE(command.esi);
    EXPECT_EQ(done, 0) << "the summary waits for the fade back";
    StepFrames(12, 0.1);
    EXPECT_EQ(done, 1);
    StepFrames(10, 0.1);
    EXPECT_EQ(Rows(*command.esi), (std::vector<std::string>{"Love +3", "Coins +2"}));
}

// Nothing marks an episode as already closed: each run of the command advances the progress by
// one. The zero duration keeps the fade from holding up the second run.
TEST_F(SeriesEndTest, EndingTheEpisodeAgainAdvancesTheProgressAgain) {
    Block& end = flowchart->AddBlock("End");
    end.AddCommand<SeriesEnd>().duration = 0;
    for (int i = 0; i < 2; ++i) {
        flowchart->ExecuteBlock(&end);
        StepFrames(3);
    }
    EXPECT_EQ(Slot().Progress, 2);
}

} // namespace

// The two coins of an episode would carry 2147483647 past the range of int and turn it negative.
// The sum is held at the limit, both in memory and in the last save written.
TEST_F(SeriesEndTest, TheEpisodeCoinsStopAtTheLargestBalanceInsteadOfWrapping) {
    Player::Instance().playerData->coins = 2147483647;
    Block& end = flowchart->AddBlock("End");
    end.AddCommand<SeriesEnd>().endSeriesUI = "Prefabs/EndSeriesUI";
    flowchart->ExecuteBlock(&end, 0, [] {});
    EXPECT_EQ(Player::Instance().Coins(), 2147483647);
    const auto saves = cloud.db->WritesAt("users/u1");
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(common::Json::parse(saves.back())["coins"], 2147483647);
}
