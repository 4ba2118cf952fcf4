/*
 * Exercises the player object together with its record, its change events and a test cloud that
 * captures what is saved. The fixture collects whole records written for the test user and the
 * coin and energy events, so a test can tell apart a change that is stored, one that is announced
 * and one that is saved. Many tests write to playerData directly to set a starting state and then
 * clear the collected lists, so that what they count comes from the call under test. Later tests
 * cover story records and their slots, loading from JSON, and timers.
 */
#include "player/Player.h"

#include <gtest/gtest.h>

#include "common/DateTimeExtension.h"
#include "common/DeviceClock.h"
#include "engine/Host.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/StoryConfigurator.h"
#include "support/SummerTime.h"
#include "support/TestCloud.h"
#include "support/TestGlobals.h"

using engine::Host;

namespace {
// One raised event. The defaulted comparison lets whole vectors of events be compared, so their
// number and order are checked as well.
struct Change {
    int size, previous;
    bool operator==(const Change&) const = default;
};
} // namespace

class PlayerTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        host.SetWorkers(std::make_shared<engine::ManualExecutor>());
        host.CreateScene("menuNew");
        cloud = std::make_unique<TestCloud>("u1");
        cloud->db->onWrite = [this](const std::string& path, const std::string& json) {
            // The path ends in the same user id that TestCloud was given; writes to any other path
            // are left out of the count.
            if (path == "users/u1") saved.push_back(json);
        };
        Player::OnCoinChange.Subscribe([this](int size, int previous) { coinChanges.push_back({size, previous}); });
        Player::OnEnergyChange.Subscribe([this](int size, int previous) { energyChanges.push_back({size, previous}); });
    }

    Player& player() { return Player::Instance(); }

    Host host;
    std::unique_ptr<TestCloud> cloud;
    std::vector<std::string> saved; // whole records written to the cloud
    std::vector<Change> coinChanges, energyChanges;
};

TEST_F(PlayerTest, InstanceIsMadeOnceOnAPersistentObject) {
    Player& p = Player::Instance();
    EXPECT_TRUE(log.Contains("player created"));
    EXPECT_EQ(&Player::Instance(), &p);
    EXPECT_EQ(p.GetObject().Name(), "Player");
    EXPECT_TRUE(p.GetObject().GetScene()->IsPersistent());
    EXPECT_EQ(Player::PlayerData().coins, 50) << "a fresh default record from the start";
}

TEST_F(PlayerTest, DuplicateRemovesItselfAndLeavesTheInstanceInUseWired) {
    Player& first = player();
    host.CreateObject("copy").Add<Player>();
    // The duplicate is counted out after one step of the host. The coin change that follows then
    // shows that the first player still reaches the cloud.
    host.Step(0.01);
    EXPECT_EQ(host.FindAll<Player>().size(), 1u);
    EXPECT_EQ(&Player::Instance(), &first);
    first.Coins(10);
    EXPECT_EQ(saved.size(), 1u) << "the duplicate's destruction must not unhook the record in use";
}

TEST_F(PlayerTest, CoinSetterSavesAndRaisesOnlyOnChange) {
    struct Case {
        int from, to;
        std::vector<Change> raised;
    };
    // The first number of an event is the distance, without a sign: 50 to 45 raises {5, 50} and 45
    // to 50 raises {5, 45}. A listener has to compare the previous value with the current one to
    // learn the direction.
    const Case cases[] = {
        {50, 45, {{5, 50}}},
        {45, 50, {{5, 45}}},
        {50, 50, {}},
    };
    for (const auto& c : cases) {
        // Written to the field, not through the setter, so the starting value itself saves and
        // raises nothing.
        player().playerData->coins = c.from;
        saved.clear();
        coinChanges.clear();
        player().Coins(c.to);
        EXPECT_EQ(saved.size(), 1u) << c.from << "->" << c.to << ": the record is written even when unchanged";
        EXPECT_NE(saved.front().find("\"coins\":" + std::to_string(c.to)), std::string::npos);
        EXPECT_EQ(coinChanges, c.raised) << c.from << "->" << c.to;
    }
}

TEST_F(PlayerTest, CoinAndEnergySumsStopAtTheIntRange) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    constexpr int top = 2147483647, bottom = -2147483647 - 1;
    struct Case {
        int from, amount, to;
        std::vector<Change> raised;
    };
    // Sums are held at the ends of the range, and the event reports the change that really took
    // place. From top - 1, adding 5 stops at top and raises a change of 1; from top, adding 2
    // changes nothing and raises nothing. From bottom, adding top gives -1, a change of exactly
    // top, which still fits.
    const Case cases[] = {
        {top, 2, top, {}},
        {top - 1, 5, top, {{1, top - 1}}},
        {bottom + 2, -10, bottom, {{2, bottom + 2}}},
        {bottom, top, -1, {{top, bottom}}},
        {top, bottom, -1, {{top, top}}}, // the change is |-1 - top|, which an int holds only as top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " + " + std::to_string(c.amount));
        player().playerData->coins = player().playerData->energy = c.from;
        saved.clear();
        coinChanges.clear();
        energyChanges.clear();
        player().AddCoins(c.amount);
        player().AddEnergy(c.amount);
        EXPECT_EQ(player().Coins(), c.to);
        EXPECT_EQ(player().Energy(), c.to);
        // One save for the coins and one for the energy, even when the limit left the value as it
        // was.
        ASSERT_EQ(saved.size(), 2u);
        // The last save came from the energy call, yet it holds the coins too, because each save
        // writes the whole record.
        EXPECT_NE(saved.back().find("\"coins\":" + std::to_string(c.to)), std::string::npos);
        EXPECT_EQ(coinChanges, c.raised);
        EXPECT_EQ(energyChanges, c.raised);
    }
    player().playerData->energy = 2;
    // The cost is the lowest int, so 2 minus it would be 2147483650; the result is held at top.
    EXPECT_TRUE(player().ProceedIfEnoughEnergy(bottom));
    EXPECT_EQ(player().Energy(), top) << "spending a negative amount cannot wrap either";
}

TEST_F(PlayerTest, SilentSettersRaiseZeroAndTheValueWithoutSaving) {
    player().SetCoinsSilent(50);
    player().SetEnergy(1);
    // A silent setter reports a change of 0 and passes the new value in the place of the previous
    // one, so listeners can refresh without seeing a gain or loss.
    EXPECT_EQ(coinChanges, (std::vector<Change>{{0, 50}}));
    EXPECT_EQ(energyChanges, (std::vector<Change>{{0, 1}}));
    EXPECT_TRUE(saved.empty());
}

TEST_F(PlayerTest, EnergyGates) {
    struct Case {
        int energy, cost;
        bool proceeds;
        int after;
        std::size_t saves;
    };
    // Energy must be greater than the cost, not equal to it: 1 against a cost of 1 is refused, as
    // is 0 against 0, while 2 against 1 leaves 1. A refusal changes nothing and saves nothing; a
    // pass saves once.
    const Case cases[] = {
        {1, 1, false, 1, 0},
        {2, 1, true, 1, 1},
        {0, 0, false, 0, 0},
        {3, 1, true, 2, 1},
    };
    for (const auto& c : cases) {
        player().playerData->energy = c.energy;
        saved.clear();
        EXPECT_EQ(player().ProceedIfEnoughEnergy(c.cost), c.proceeds) << c.energy << " cost " << c.cost;
        EXPECT_EQ(player().Energy(), c.after);
        EXPECT_EQ(saved.size(), c.saves);
    }
    // The list is not cleared between cases. Its first entry comes from the second case, the first
    // one to proceed, where energy went from 2 to 1.
    EXPECT_EQ(energyChanges.front(), (Change{1, 2}));
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Who change me?"));

    // The maximum is a threshold: 2 counts as full, and so does a value above it.
    const std::pair<int, bool> max[] = {{1, false}, {2, true}, {5, true}};
    for (auto [energy, isMax] : max) {
        player().playerData->energy = energy;
        EXPECT_EQ(player().IsEnergyMax(), isMax) << energy;
    }
    player().playerData->energy = 0;
    EXPECT_FALSE(player().IsEnergyNotNull());
    // The player still has the default 50 coins. Unlike energy, an amount equal to the price is
    // enough.
    EXPECT_TRUE(player().ProceedIfEnoughCoins(50));
    EXPECT_FALSE(player().ProceedIfEnoughCoins(51));
}

TEST_F(PlayerTest, ScenesAndPromoCodes) {
    player().UnlockScene(3);
    player().UnlockScene(3);
    EXPECT_EQ(*player().playerData->unlockedScenes, std::vector<int>{3});
    // The second unlock finds scene 3 already listed and neither adds nor saves it. Each promo
    // code call saves, even for a repeated code, which brings the total below to 3.
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_FALSE(player().IsSceneLocked(3));
    EXPECT_TRUE(player().IsSceneLocked(4));

    player().AddPromo("GIFT");
    player().AddPromo("GIFT");
    EXPECT_EQ(player().playerData->promocodeUsage->size(), 2u) << "no duplicate check";
    EXPECT_TRUE(player().HasPromo("GIFT"));
    EXPECT_EQ(saved.size(), 3u);
}

TEST_F(PlayerTest, NullListsReadFromJsonAreCreatedOnFirstUse) {
    DBProcessor::LoadedPlayerData = std::make_shared<PlayerData>(
        PlayerData::FromJson(R"({"unlockedScenes":null,"promocodeUsage":null,"notifications":null,"Stories":null})"));
    // Makes the player adopt the record placed in LoadedPlayerData above, so the null lists are
    // now the ones in use.
    player().SetPlayerData();
    EXPECT_TRUE(player().IsSceneLocked(1));
    EXPECT_FALSE(player().HasPromo("X"));
    PurchasedItems* none = nullptr;
    EXPECT_FALSE(Player::HasItem("QY_Cover", none));
    EXPECT_TRUE(Player::GetOrCreatePurchasedItems().empty());

    // The coin change is there to force a save whose text can be searched. It shows that the
    // queries above left the null lists as they were.
    player().Coins(1);
    EXPECT_NE(saved.back().find("\"Stories\":null"), std::string::npos) << "null stays null until something is added";
    EXPECT_NE(saved.back().find("\"unlockedScenes\":null"), std::string::npos);

    player().UnlockScene(2);
    player().AddPromo("A");
    // Asking for an unknown flag creates it with the value false. Nothing is written until the
    // coin change below saves the whole record.
    EXPECT_FALSE(player().GetValueNotification("intro").value);
    Player::GetOrCreatePurchasedItems("QY_Cover");
    player().Coins(2);
    EXPECT_NE(saved.back().find("\"unlockedScenes\":[2]"), std::string::npos);
    EXPECT_NE(saved.back().find("\"notifications\":[{\"name\":\"intro\",\"value\":false}]"), std::string::npos)
        << "a flag asked for is written with the next save";
    EXPECT_NE(saved.back().find("\"Stories\":{\"QY_Cover\":"), std::string::npos);
}

TEST_F(PlayerTest, NoticeFlagsAreFoundOrCreatedAndOnlyStored) {
    player().SetValueNotification("patch", true);
    EXPECT_TRUE(player().GetValueNotification("patch").value);
    EXPECT_FALSE(player().GetValueNotification("Patch").value) << "names are case-sensitive";
    // "patch" and "Patch" are two entries: the lookup with the other spelling created the second
    // one.
    EXPECT_EQ(player().playerData->notifications->size(), 2u);
    EXPECT_TRUE(saved.empty());
}

TEST_F(PlayerTest, PauseStampsLastLoginAndSavesOutsideTheBootScene) {
    Player& p = player();
    engine::Scene& loader = host.CreateScene("loader");
    engine::Scene& menu = *host.FindScene("menuNew");
    struct Case {
        engine::Scene* active;
        bool paused;
        std::size_t saves;
    };
    // The time stamp is expected in all four cases, on pausing and on resuming. A save is expected
    // in one of them, when pausing while a scene other than "loader" is active.
    const Case cases[] = {{&loader, true, 0}, {&loader, false, 0}, {&menu, true, 1}, {&menu, false, 0}};
    for (const auto& c : cases) {
        host.SetActiveScene(*c.active);
        // Reset before each case, so a stamp left by the previous one cannot satisfy the check.
        p.playerData->LastLogin = common::DateTime::MinValue();
        saved.clear();
        host.SetPaused(c.paused);
        EXPECT_EQ(p.playerData->LastLogin, FixedLocal()) << c.active->Name() << " " << c.paused;
        EXPECT_EQ(saved.size(), c.saves) << c.active->Name() << " " << c.paused;
    }
}

TEST_F(PlayerTest, GainingFocusTakesTheDatabaseOffline) {
    std::vector<int> failures;
    DBProcessor::OnReconnectFailed.Subscribe([&](int counter) { failures.push_back(counter); });
    // Called for its effect: the player must exist before the focus changes to react to it.
    player();
    host.SetFocus(false);
    // Losing focus raises nothing; the failure event belongs to the return of focus.
    EXPECT_TRUE(failures.empty());
    host.SetFocus(true);
    EXPECT_EQ(failures, std::vector<int>{0}) << "the counter is passed on unchanged";
}

TEST_F(PlayerTest, StoryRecordGetsItsSlotsFromTheSceneConfiguration) {
    auto& config = host.CreateObject("config").Add<StoryConfigurator>();
    // The second value of each entry decides whether the slot starts open. Slot 0 is open and
    // receives story data at once; slot 1 is closed and has none.
    config.Slots = {{0, true, 0}, {1, false, 30}};
    PurchasedItems& record = Player::GetOrCreatePurchasedItems("QY_Cover");
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Warning i create story for QY_Cover"));
    ASSERT_EQ(record.Slots->size(), 2u);
    EXPECT_TRUE((*record.Slots)[0].IsUnlocked);
    EXPECT_TRUE((*record.Slots)[0].Data.has_value());
    EXPECT_FALSE((*record.Slots)[1].Data.has_value());
    EXPECT_EQ((*record.Slots)[1].ID, 1);
    EXPECT_EQ(*record.ID, "QY_Cover");
    // A second request returns the same record by address, not a new one or a copy.
    EXPECT_EQ(&Player::GetOrCreatePurchasedItems("QY_Cover"), &record);
    EXPECT_TRUE(saved.empty()) << "making a story record saves nothing";
}

TEST_F(PlayerTest, ASlotConfigurationWithIdsOutOfPlaceGivesNoSlots) {
    auto& config = host.CreateObject("config").Add<StoryConfigurator>();
    // Entry 1 carries the ID 2, which breaks the rule that an ID equals its position. The whole
    // configuration is then refused, the valid entry 0 included, and the record falls back to a
    // single open slot.
    config.Slots = {{0, true, 0}, {2, false, 30}};
    PurchasedItems& record = Player::GetOrCreatePurchasedItems("QY_Cover");
    EXPECT_TRUE(log.Mentions("slot entry 1 has the ID 2; the IDs must run 0, 1, 2, ... in order"));
    ASSERT_EQ(record.Slots->size(), 1u) << "only the one open slot every record gets";
    EXPECT_EQ((*record.Slots)[0].ID, 0);
    EXPECT_TRUE((*record.Slots)[0].Data.has_value());
}

// An old single save moves into slot 0 of the record's new slots; records with slots keep theirs;
// the record saves nothing itself, so its caller saves all of it at once.
TEST_F(PlayerTest, UpdateDataGivesOldRecordsTheirSlotsWithTheirSaveInTheFirst) {
    auto& config = host.CreateObject("config").Add<StoryConfigurator>();
    config.Slots = {{0, true, 0}, {1, false, 50}};
    // The stories map keeps its entries in one list: a reference is taken once all are in.
    auto& stories = Player::PlayerData().Stories.emplace();
    // Gives both records a list of slots that is present but empty, which marks them as not yet
    // converted.
    for (const char* key : {"Old", "Fresh"}) stories[key].Slots.emplace();
    // Made through the player while the configuration exists, so this record already has two
    // slots. Its progress of 4 must survive the update.
    Player::GetOrCreatePurchasedItems("Kept").Slots->front().Progress = 4;
    PurchasedItems& old = stories["Old"];
    PurchasedItems& fresh = stories["Fresh"];
    PurchasedItems& kept = stories["Kept"];
    // Story, progress and forks are set on the record itself, outside any slot, as in an old
    // single save.
    old.story.emplace().savedBlock = "Kitchen";
    old.storyProgress = 2;
    // Three fork entries with "left" at index 1, so the check below also shows that the position
    // is kept by the move.
    old.Forks.emplace(3);
    (*old.Forks)[1].forks->push_back("left");
    saved.clear();

    config.UpdateData(Player::PlayerData());
    ASSERT_EQ(old.Slots->size(), 2u);
    EXPECT_EQ((*old.Slots)[0].Data->savedBlock, "Kitchen");
    EXPECT_EQ((*old.Slots)[0].Progress, 2);
    EXPECT_EQ((*(*old.Slots)[0].Forks)[1].forks, std::vector<std::string>{"left"});
    EXPECT_FALSE((*old.Slots)[1].Data.has_value());
    ASSERT_EQ(fresh.Slots->size(), 2u);
    // This record had no old save to move, but slot 0 is open and so still receives story data.
    EXPECT_TRUE((*fresh.Slots)[0].Data.has_value());
    ASSERT_EQ(kept.Slots->size(), 2u) << "made with the configuration before";
    EXPECT_EQ(kept.Slots->front().Progress, 4);
    EXPECT_TRUE(saved.empty());
}

TEST_F(PlayerTest, StoryRecordWithoutASlotConfigurationStillSavesPlay) {
    PurchasedItems& record = Player::GetOrCreatePurchasedItems("QY_Cover");
    // With no StoryConfigurator in the scene the record gets one open slot with ID 0, and that is
    // enough for a story and its forks to be stored.
    ASSERT_EQ(record.Slots->size(), 1u);
    EXPECT_EQ((*record.Slots)[0].ID, 0);
    EXPECT_TRUE((*record.Slots)[0].IsUnlocked);
    ASSERT_NE(record.Story(), nullptr);
    // Compares addresses: both calls lead to the same story object, so a change made through one
    // is seen through the other.
    EXPECT_EQ(Player::DeserializeStory("QY_Cover"), record.Story());
    EXPECT_TRUE(record.AddFork("took-the-ship"));
    EXPECT_TRUE(record.GotFork("took-the-ship"));
    EXPECT_TRUE(saved.empty()) << "the fork's caller saves";
}

TEST_F(PlayerTest, AdoptedRecordIsSharedWithTheCloudService) {
    DBProcessor::LoadedPlayerData =
        std::make_shared<PlayerData>(PlayerData::FromJson(R"({"coins":7,"achievData":"0,3"})"));
    std::string restored;
    // The player passes the achievData text of the adopted record to this callback unchanged.
    Player::RestoreAchievements = [&](const std::string& text) { restored = text; };
    player().SetPlayerData();
    EXPECT_EQ(player().Coins(), 7);
    EXPECT_EQ(restored, "0,3");
    player().Coins(9);
    // The change made through the player shows up in LoadedPlayerData because both refer to one
    // record. With a copy it would still read 7.
    EXPECT_EQ(DBProcessor::LoadedPlayerData->coins, 9);
}

TEST_F(PlayerTest, LoadJsonReplacesAndSavesOrRefusesBadText) {
    // The closing brace is left out, so parsing fails. The record must keep its default 50 coins,
    // and the failure is logged and not saved.
    player().Json = "{\"coins\": 12";
    player().LoadJson();
    EXPECT_EQ(player().Coins(), 50);
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(log.Mentions("LoadJson:"));

    player().Json = R"({"coins":12})";
    player().LoadJson();
    EXPECT_EQ(player().Coins(), 12);
    // A successful load replaces the record and saves it once, with no further call needed.
    EXPECT_EQ(saved.size(), 1u);
}

TEST_F(PlayerTest, RemainingTimeCountsToTheSyncedTime) {
    const auto in90s = FixedLocal().AddSeconds(90);
    EXPECT_FLOAT_EQ(player().GetRemainingTimeText(in90s), 90.0f);
    // The offset is in milliseconds and lengthens the remaining time: 90 s becomes 91.5 s.
    DateTimeExtension::ServerTimeOffset().store(1500);
    EXPECT_FLOAT_EQ(player().GetRemainingTimeText(in90s), 91.5f);
    // A moment already past gives a negative number, not 0, so callers can tell that it has gone
    // by.
    EXPECT_LT(player().GetRemainingTimeText(FixedLocal().AddSeconds(-5)), 0.0f);
}

TEST_F(PlayerTest, RemainingTimeIsTheTimeThatPassesAcrossAClockChange) {
    // The clocks go forward an hour half an hour from now: an hour ahead reads two hours ahead.
    common::DeviceClock::SetZone(std::make_shared<SummerTimeFrom>(FixedUtc().AddMinutes(30)));
    // Subtracting the two local readings would give two hours, 7200 s. The expected 3600 s is the
    // time that really passes.
    EXPECT_FLOAT_EQ(player().GetRemainingTimeText(FixedUtc().AddHours(1).ToLocalTime()), 3600.0f);
}

TEST_F(PlayerTest, SynchronizeTimersShiftsTheThreeTimers) {
    auto& data = *player().playerData;
    // Plain auto copies the values, so these keep the times from before the shift although data
    // refers to the live record.
    const auto spin = data.NextFreeSpin, ad = data.NextWatchAd, refill = data.LastEnergyRefill,
               coins = data.NextFreeCoins;
    player().SynchronizeTimers(2000);
    EXPECT_EQ(data.NextFreeSpin, spin.AddMilliseconds(2000));
    EXPECT_EQ(data.NextWatchAd, ad.AddMilliseconds(2000));
    EXPECT_EQ(data.LastEnergyRefill, refill.AddMilliseconds(2000));
    // The free coins timer is not among those shifted and must stay exactly as it was.
    EXPECT_EQ(data.NextFreeCoins, coins);
    EXPECT_TRUE(saved.empty());
}
