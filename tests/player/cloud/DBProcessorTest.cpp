#include "player/cloud/DBProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Service.h"
#include "player/Player.h"
#include "player/records/PlayerData.h"
#include "player/records/StoryData.h"
#include "services/auth/EmbeddedAuth.h"
#include "services/database/EmbeddedDatabase.h"
#include "services/database/JsonTree.h"
#include "services/device/LocalDevice.h"
#include "shell/startup/CloudDialogs.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/TestCloud.h"

using services::Json;

namespace {

common::DateTime FixedUtc() {
    return common::DateTime(2024, 5, 1, 10, 45, 12, 123, common::DateTimeKind::Utc).AddTicks(4567);
}
common::DateTime FixedLocal() { return FixedUtc().AddMinutes(180).WithKind(common::DateTimeKind::Local); }

// The cloud service over the embedded database in a fresh data folder, the device clock fixed at
// 2024-05-01T13:45:12.1234567+03:00 and the server's clock 1.5 s behind the device.
class DBProcessorTest : public EngineTest {
protected:
    static constexpr std::int64_t kServerBehindMs = 1500;

    void SetUp() override {
        loaded = 0;
        phases.clear();
        SetFixedClock(FixedUtc(), 180);
        OpenDatabase();
        Service<services::Device>::Set(device = std::make_shared<services::LocalDevice>(folder.Path()));
        InstallCloudDialogs(); // a failed load asks for its dialog
        DBProcessor::OnUserDataLoaded.Subscribe([this] {
            ++loaded;
            phases.push_back(host.CurrentPhase());
            Player::Instance().SetPlayerData(); // what the start-up load step does
        });
        Player::OnCoinChange.Subscribe([this](int size, int previous) { coinChanges.push_back({size, previous}); });
    }

    void OpenDatabase() {
        cloud.reset();
        Service<services::Database>::Set(nullptr);
        db.reset();
        store.reset();
        store = std::make_shared<services::Store>(folder.Path());
        services::EmbeddedDatabase::Options options;
        options.serverClockMs = [] { return DeviceMs() - kServerBehindMs; };
        options.deviceClockMs = [] { return DeviceMs(); };
        db = std::make_shared<services::EmbeddedDatabase>(store, options);
        cloud = std::make_unique<TestCloud>("", db);
    }

    static std::int64_t DeviceMs() { return FixedUtc().MillisecondsSince(common::DateTime::FromUnixMilliseconds(0)); }

    // Runs frames and worker work until both are quiet.
    void Settle() {
        for (int i = 0; i < 6; ++i) {
            workers->RunAll();
            host.Step(1.0 / 60);
        }
    }

    Json Stored(const std::string& path) {
        auto read = db->Read(path);
        return read.IsCompleted() ? read.Result().Value() : Json("read failed");
    }

    // What the store itself holds: a row's text and the number of changes logged beside the rows.
    std::string RowText(const std::string& path) {
        services::Store::Statement s(*store, "SELECT value FROM tree_rows WHERE path = ?1");
        s.Bind(1, path);
        return s.Step() ? s.Text(0) : "";
    }
    std::int64_t LoggedChanges() {
        services::Store::Statement s(*store, "SELECT count(*) FROM tree_patches");
        s.Step();
        return s.Int(0);
    }

    void Load(const std::string& uid) {
        ASSERT_TRUE(DBProcessor::SetUserID(uid));
        auto task = DBProcessor::GetPlayer();
        Settle();
        ASSERT_TRUE(task.IsCompleted()) << task.Error().message;
    }

    struct Change {
        int size, previous;
        bool operator==(const Change&) const = default;
    };

    TempFolder folder;
    std::shared_ptr<services::Store> store;
    std::shared_ptr<services::EmbeddedDatabase> db;
    std::unique_ptr<TestCloud> cloud;
    std::shared_ptr<services::LocalDevice> device;
    int loaded = 0;
    std::vector<engine::Phase> phases;
    std::vector<Change> coinChanges;
    LogCapture log;
};

TEST_F(DBProcessorTest, MissingRecordIsCreatedWithServerDatesAndTheOffsetMeasured) {
    ASSERT_TRUE(DBProcessor::SetUserID("u1"));
    auto task = DBProcessor::GetPlayer();
    EXPECT_EQ(loaded, 0) << "the read resumes on the main thread";
    Settle();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(DBProcessor::LastLoad(), DBProcessor::LoadOutcome::Created);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(phases, std::vector<engine::Phase>{engine::Phase::MainQueue});
    EXPECT_TRUE(log.Contains("Создание нового игрока"));
    EXPECT_TRUE(log.Contains("Creating new player "));

    EXPECT_EQ(DBProcessor::ServerTimeOffset().load(), kServerBehindMs);
    const Json record = Stored("users/u1");
    ASSERT_TRUE(record.is_object());
    EXPECT_FALSE(record.contains("timeStamp")) << "the whole-record write replaces the node";
    EXPECT_EQ(record["coins"], 50);
    EXPECT_EQ(record["Version"], 2);
    const auto server = common::DateTime::FromUnixMilliseconds(DeviceMs() - kServerBehindMs).ToLocalTime();
    EXPECT_EQ(record["NextWatchAd"], server.ToIsoString());
    EXPECT_EQ(record["FirstLogin"], server.ToIsoString());
    EXPECT_EQ(record["NextFreeCoins"], "2024-05-02T00:00:00+03:00");
    // The one listener of a record made in this run brings the server's NextWatchAd into play.
    EXPECT_EQ(Player::PlayerData().NextWatchAd, server);
    EXPECT_EQ(Player::PlayerData().FirstLogin, FixedLocal()) << "the other dates stay the device's";

    ASSERT_TRUE(db->Write("users/u1/coins", 9).IsCompleted());
    Settle();
    EXPECT_EQ(Player::PlayerData().coins, 50) << "coins are watched only from the next load on";
}

TEST_F(DBProcessorTest, StoredRecordDropsItsDatesBelowVersionTwo) {
    struct Case {
        const char* version; // member text, "" for none
        bool datesKept;
    };
    const std::string old = "2020-01-02T03:04:05+03:00";
    for (const Case& c : {Case{"", false}, Case{"\"Version\":1,", false}, Case{"\"Version\":2,", true}}) {
        ResetGlobals();
        SetUp();
        const std::string json = std::string("{") + c.version + R"("coins":7,"nextFreeSpin":"old text",)" +
                                 R"("FirstLogin":")" + old + R"(","LastLogin":")" + old + R"(","NextWatchAd":")" + old +
                                 R"(","NextFreeCoins":")" + old + R"(","NextFreeSpin":")" + old +
                                 R"(","LastEnergyRefill":")" + old + R"("})";
        ASSERT_TRUE(db->WriteJson("users/u1", json).IsCompleted());
        Load("u1");
        SCOPED_TRACE(c.version);
        EXPECT_EQ(DBProcessor::LastLoad(), DBProcessor::LoadOutcome::Loaded);
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(DBProcessor::ServerTimeOffset().load(), 0) << "an existing record keeps the offset at 0";
        const PlayerData& record = Player::PlayerData();
        EXPECT_EQ(record.coins, 7);
        EXPECT_EQ(record.nextFreeSpin, "old text") << "the old texts stay";
        // Below version 2 the upgrade on load reads the dates from the old texts (here unreadable or
        // missing: the minimum date), whatever the dated members held.
        const auto expected = c.datesKept ? *common::DateTime::ParseIso(old) : common::DateTime::MinValue();
        for (const auto* date : {&record.FirstLogin, &record.LastLogin, &record.NextFreeSpin, &record.LastEnergyRefill,
                                 &record.NextWatchAd})
            EXPECT_EQ(*date, expected);
        EXPECT_TRUE(db->Write("users/u1", Json()).IsCompleted());
    }
}

TEST_F(DBProcessorTest, FailedCancelledOrUnreadableLoadsChangeNothing) {
    auto scripted = std::make_shared<services::ScriptedDatabase>();
    cloud = std::make_unique<TestCloud>("", scripted);
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases{
        {"faulted", [&] { scripted->FailPath("users/u1", "permission denied"); }},
        {"cancelled", [&] { scripted->CancelPath("users/u1"); }},
        {"not an object", [&] { (void)scripted->WriteJson("users/u1", "[1,2]"); }},
        {"wrong member type", [&] { (void)scripted->WriteJson("users/u1", R"({"Version":2,"coins":"many"})"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scripted->ClearFaults();
        (void)scripted->Remove("users/u1");
        c.arrange();
        cloud->db->ClearWrites();
        DBProcessor::LoadedPlayerData.reset();
        log.Clear();
        ASSERT_TRUE(DBProcessor::SetUserID("u1"));
        auto task = DBProcessor::GetPlayer();
        Settle();
        EXPECT_TRUE(task.IsFaulted());
        EXPECT_EQ(DBProcessor::LastLoad(), DBProcessor::LoadOutcome::Failed);
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(DBProcessor::LoadedPlayerData, nullptr);
        EXPECT_TRUE(cloud->db->Writes().empty()) << "no default record is written over the stored one";
        EXPECT_TRUE(log.Mentions("the dialog Default is not shown")) << "UserLoginFailed is asked for";
        if (std::string(c.name) == "cancelled")
            EXPECT_TRUE(
                log.Contains(common::LogLevel::Error, "Не получилось завершить операцию: The task was cancelled"));
    }
}

TEST_F(DBProcessorTest, SavesWriteTheWholeRecordAndASayLineItsStoryOncePerFrame) {
    Load("u1");
    Player& player = Player::Instance();
    player.Coins(45);
    player.Coins(40);
    Settle();
    EXPECT_EQ(Stored("users/u1/coins"), 40) << "the later save wins";

    player.GetOrCreatePurchasedItems("QY2_Cover").SetProgress(5); // another story, in memory only
    PurchasedItems& items = player.GetOrCreatePurchasedItems("QY_Cover");
    player.playerData->coins = 99; // in memory only
    cloud->db->ClearWrites();
    for (int line : {4, 5, 6}) {
        items.Story()->savedCommand = line;
        DBProcessor::SetPlayerData(*items.Story());
    }
    EXPECT_TRUE(cloud->db->Writes().empty()) << "lines are written at the end of the frame";
    host.Step(1.0 / 60);
    ASSERT_EQ(cloud->db->Writes().size(), 1u);
    EXPECT_EQ(cloud->db->Writes()[0].path, "users/u1/Stories/QY_Cover");
    EXPECT_EQ(Stored("users/u1/Stories/QY_Cover")["Slots"][0]["Data"]["savedCommand"], 6) << "the last line wins";
    EXPECT_EQ(Stored("users/u1/coins"), 40) << "a line leaves the rest of the record";
    EXPECT_FALSE(Stored("users/u1/Stories").contains("QY2_Cover"));

    // A line the record does not hold sends every story.
    DBProcessor::SetPlayerData(StoryData());
    Settle();
    EXPECT_EQ(Stored("users/u1/Stories/QY2_Cover")["Slots"][0]["Progress"], 5);

    // A whole-record save in the frame carries the line, and leaving writes a line still waiting.
    cloud->db->ClearWrites();
    items.Story()->savedCommand = 7;
    DBProcessor::SetPlayerData(*items.Story());
    DBProcessor::SetPlayerData();
    Settle();
    ASSERT_EQ(cloud->db->Writes().size(), 1u);
    EXPECT_EQ(cloud->db->Writes()[0].path, "users/u1");
    EXPECT_EQ(Stored("users/u1/Stories/QY_Cover")["Slots"][0]["Data"]["savedCommand"], 7);
    items.Story()->savedCommand = 8;
    DBProcessor::SetPlayerData(*items.Story());
    EXPECT_TRUE(DBProcessor::LastSave().IsCompleted());
    EXPECT_EQ(Stored("users/u1/Stories/QY_Cover")["Slots"][0]["Data"]["savedCommand"], 8);
}

// A line that moved nothing but save points writes those leaves; anything else changed since the
// last line goes with the whole story. Either way the store holds the story exactly as a whole
// write leaves it, members in their order, also once reopened and once the store folded the lines'
// changes into the record's row.
TEST_F(DBProcessorTest, ASayLineWritesOnlyTheSavePointsWhenNothingElseMoved) {
    Load("u1");
    PurchasedItems& items = Player::Instance().GetOrCreatePurchasedItems("QY_Cover");
    items.Story()->savedBlock = "Main";
    items.AddSlot(items.Slots->front());
    StoryData& data = *items.Story();
    StoryData& other = *(*items.Slots)[1].Data;
    const std::string node = "users/u1/Stories/QY_Cover";
    const auto expected = [&] {
        Json story = common::WriteJson(items);
        services::JsonTree::Prepare(story, 0);
        return story.dump();
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool leavesOnly;
    };
    const Case cases[] = {
        {"the story's first line", [] {}, false},
        {"the place", [&] { data.savedCommand = 4; }, true},
        {"nothing", [] {}, true},
        {"a variable", [&] { data.variables()->emplace_back("score", "1", "Quillon.IntegerVariable"); }, false},
        {"the place after it", [&] { data.savedCommand = 5; }, true},
        {"a look and the place",
         [&] {
             data.currentCloth = 3;
             data.savedCommand = 6;
         },
         false},
        {"a fork", [&] { items.Slots->front().Forks->emplace_back().forks->push_back("f1"); }, false},
        {"another slot's place",
         [&] {
             other.savedBlock = "Side";
             other.savedCommand = 2;
         },
         true},
        {"the block going", [&] { data.savedBlock.reset(); }, false},
        {"the block coming back", [&] { data.savedBlock = "Main"; }, false},
    };
    Json leaves; // of the last line that wrote leaves only
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cloud->db->ClearWrites();
        c.change();
        DBProcessor::SetPlayerData(data);
        host.Step(1.0 / 60);
        EXPECT_EQ(cloud->db->WritesAt(node).size(), c.leavesOnly ? 0u : 1u);
        EXPECT_EQ(cloud->db->UpdatesAt(node).size(), c.leavesOnly ? 1u : 0u);
        EXPECT_EQ(Stored(node).dump(), expected());
        if (c.leavesOnly && !cloud->db->UpdatesAt(node).empty()) leaves = Json::parse(cloud->db->UpdatesAt(node)[0]);
    }
    EXPECT_EQ(leaves, (Json{{"Slots/0/Data/savedBlock", "Main"},
                            {"Slots/0/Data/savedCommand", 6},
                            {"Slots/1/Data/savedBlock", "Side"},
                            {"Slots/1/Data/savedCommand", 2}}))
        << "only the selected slot and the one that moved";

    // The leaves wait in the store's log beside the record's row and read back through it once
    // reopened; lines go on until the log is folded into the row, which then holds the very bytes
    // the row's own dump, the one road before the log, wrote.
    bool logged = false;
    for (int line = 100; line < 1100 && !(logged && LoggedChanges() == 0); ++line) {
        data.savedCommand = line;
        DBProcessor::SetPlayerData(data);
        host.Step(1.0 / 60);
        if (!logged && LoggedChanges() > 0) {
            logged = true;
            const Json view = Stored("users/u1");
            OpenDatabase();
            EXPECT_EQ(Stored("users/u1").dump(), view.dump());
        }
    }
    ASSERT_TRUE(logged);
    ASSERT_EQ(LoggedChanges(), 0) << "the log is folded into the row";
    EXPECT_EQ(Stored(node).dump(), expected());
    const std::string folded = RowText("users/u1");
    EXPECT_EQ(folded, Stored("users/u1").dump());
    OpenDatabase();
    EXPECT_EQ(Stored("users/u1").dump(), folded);

    // A whole-record save may carry anything: the next line writes the story whole again.
    data.savedCommand = 7;
    DBProcessor::SetPlayerData();
    Settle();
    cloud->db->ClearWrites();
    data.savedCommand = 8;
    DBProcessor::SetPlayerData(data);
    host.Step(1.0 / 60);
    EXPECT_EQ(cloud->db->WritesAt(node).size(), 1u);

    OpenDatabase();
    EXPECT_EQ(Stored(node).dump(), expected());
}

TEST_F(DBProcessorTest, ListenersFireOnAttachAndOnEveryChangeWithoutWritingBack) {
    ASSERT_TRUE(
        db->WriteJson("users/u1", R"({"Version":2,"coins":7,"energy":1,"NextWatchAd":"2030-01-01T00:00:00+03:00"})")
            .IsCompleted());
    Load("u1");
    EXPECT_EQ(Player::PlayerData().coins, 7);
    EXPECT_EQ(coinChanges, (std::vector<Change>{{0, 7}})) << "the value present at attach arrives too";
    cloud->db->ClearWrites();
    coinChanges.clear();

    ASSERT_TRUE(db->Write("users/u1/coins", 12).IsCompleted());
    ASSERT_TRUE(db->Write("users/u1/energy", 0).IsCompleted());
    ASSERT_TRUE(db->Write("users/u1/NextFreeCoins", "2031-02-03T04:05:06+03:00").IsCompleted());
    ASSERT_TRUE(db->Remove("users/u1/NextWatchAd").IsCompleted());
    Settle();
    EXPECT_EQ(Player::PlayerData().coins, 12);
    EXPECT_EQ(coinChanges, (std::vector<Change>{{0, 12}}));
    EXPECT_EQ(Player::PlayerData().energy, 0);
    EXPECT_EQ(Player::PlayerData().NextFreeCoins, *common::DateTime::ParseIso("2031-02-03T04:05:06+03:00"));
    EXPECT_EQ(Player::PlayerData().NextWatchAd, FixedLocal()) << "a missing date reads as the device time now";
    EXPECT_TRUE(log.Contains("Coins update:12"));
    EXPECT_TRUE(cloud->db->Writes().empty()) << "values from the cloud are not written back";

    ASSERT_TRUE(db->Write("users/u1/coins", "lots").IsCompleted());
    Settle();
    EXPECT_EQ(Player::PlayerData().coins, 12) << "a value that is no number leaves the record";
    EXPECT_TRUE(log.Mentions("not a whole number"));
}

TEST_F(DBProcessorTest, OfflineSavesReachTheStoreInOrderOnReconnect) {
    Load("u1");
    DBProcessor::GoOffline();
    Settle();
    EXPECT_FALSE(DBProcessor::ConnectionState());
    Player::Instance().Coins(1);
    Player::Instance().Coins(2);
    EXPECT_EQ(db->PendingWrites(), 2u);
    DBProcessor::GoOnline();
    Settle();
    EXPECT_TRUE(DBProcessor::ConnectionState());
    EXPECT_EQ(DBProcessor::GetReconnectCount(), 0);
    EXPECT_EQ(db->PendingWrites(), 0u);

    DBProcessor::ResetForTests();
    OpenDatabase();
    EXPECT_EQ(Stored("users/u1/coins"), 2) << "kept durably, the later save last";
}

TEST_F(DBProcessorTest, ConnectionReportsCountLossesAndResetOnReturn) {
    auto scripted = std::make_shared<services::ScriptedDatabase>();
    cloud = std::make_unique<TestCloud>("u1", scripted);
    std::vector<std::string> events;
    DBProcessor::OnReconnectFailed.Subscribe([&](int n) { events.push_back("failed " + std::to_string(n)); });
    DBProcessor::OnReconnectLimit.Subscribe([&] { events.push_back("limit"); });
    DBProcessor::OnReconnectSucceded.Subscribe([&] { events.push_back("back"); });
    DBProcessor::OnUserConnectionChange.Subscribe([&](bool c) { events.push_back(c ? "true" : "false"); });
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"true", "back"})) << "the state at attach is a report too";

    // The database reports a loss; later reports are fed to the listener as the database delivers them.
    auto report = [&](bool connected) {
        events.clear();
        DBProcessor::HandleConnectedChanged({{".info/connected", true, connected ? "true" : "false"}, ""});
        return events;
    };
    events.clear();
    scripted->SetConnected(false);
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"false", "failed 1"}));
    EXPECT_EQ(report(false), (std::vector<std::string>{"false", "failed 2"}));
    EXPECT_EQ(DBProcessor::GetReconnectCount(), 2);
    EXPECT_FALSE(DBProcessor::ConnectionState());
    EXPECT_EQ(report(true), (std::vector<std::string>{"true", "back"}));
    EXPECT_EQ(DBProcessor::GetReconnectCount(), 0);
    EXPECT_TRUE(DBProcessor::ConnectionState());

    for (int i = 0; i < 4; ++i) report(false);
    EXPECT_EQ(report(false), (std::vector<std::string>{"false", "failed 5", "limit"}));
    events.clear();
    DBProcessor::GoOffline();
    EXPECT_EQ(events, std::vector<std::string>{"failed 5"}) << "going offline passes the counter unchanged";
    EXPECT_EQ(scripted->Journal().back(), "offline");
}

TEST_F(DBProcessorTest, NothingReachesTheDatabaseBeforeAUserIdAndAnEmptyIdIsRefused) {
    auto scripted = std::make_shared<services::ScriptedDatabase>();
    cloud = std::make_unique<TestCloud>("", scripted);
    Player& player = Player::Instance();
    player.Coins(3);
    DBProcessor::SetPlayerData(StoryData());
    DBProcessor::GoOffline();
    host.SetFocus(true);
    host.SetPaused(true);
    DBProcessor::SubscribeToEvents();
    EXPECT_FALSE(DBProcessor::SetUserID(""));
    EXPECT_FALSE(DBProcessor::HasUserID());
    EXPECT_EQ(DBProcessor::GetUserID(), DBProcessor::PlaceholderUserID);
    EXPECT_TRUE(DBProcessor::GetPlayer().IsFaulted());
    Settle();
    EXPECT_TRUE(scripted->Journal().empty()) << scripted->Journal().front();
    EXPECT_TRUE(scripted->Tree().empty());

    ASSERT_TRUE(DBProcessor::SetUserID("u1"));
    EXPECT_FALSE(DBProcessor::SetUserID(""));
    EXPECT_EQ(DBProcessor::GetUserID(), "u1");
    player.Coins(4);
    EXPECT_EQ(scripted->Journal(), (std::vector<std::string>{"listen .info/connected", "write users/u1"}));
}

TEST_F(DBProcessorTest, LogOutLoadsTheDeviceRecordAndTheOldIdentityNoLongerReachesPlay) {
    auto auth = std::make_shared<services::EmbeddedAuth>(store);
    Service<services::Auth>::Set(auth);
    const auto user = auth->SignInAnonymously();
    ASSERT_TRUE(user.IsCompleted());
    const std::string signedIn = user.Result().id;
    ASSERT_TRUE(db->WriteJson("users/" + signedIn, R"({"Version":2,"coins":70,"energy":1})").IsCompleted());
    Load(signedIn);
    EXPECT_EQ(Player::PlayerData().coins, 70);

    // A change of the old identity already on its way to the main thread when the user switches.
    ASSERT_TRUE(db->Write("users/" + signedIn + "/coins", 71).IsCompleted());
    coinChanges.clear();
    DBProcessor::LogOut();
    Settle();
    EXPECT_FALSE(auth->CurrentUser().has_value());
    EXPECT_EQ(DBProcessor::GetUserID(), device->UniqueId());
    EXPECT_EQ(loaded, 2) << "the device id's record was created and announced";
    EXPECT_EQ(Player::PlayerData().coins, 50);

    ASSERT_TRUE(db->Write("users/" + signedIn + "/coins", 99).IsCompleted());
    ASSERT_TRUE(db->Write("users/" + signedIn + "/energy", 0).IsCompleted());
    Settle();
    EXPECT_EQ(Player::PlayerData().coins, 50);
    EXPECT_EQ(Player::PlayerData().energy, 2);
    EXPECT_TRUE(coinChanges.empty());
    EXPECT_EQ(Stored("users/" + signedIn + "/coins"), 99) << "the identity's record stays where it is";
}

TEST_F(DBProcessorTest, LoadOvertakenByAnotherUserIsDropped) {
    auto scripted = std::make_shared<services::ScriptedDatabase>();
    cloud = std::make_unique<TestCloud>("a", scripted);
    (void)scripted->WriteJson("users/a", R"({"coins":1})");
    (void)scripted->WriteJson("users/b", R"({"coins":2})");
    scripted->HoldCompletions(true);
    auto first = DBProcessor::GetPlayer();
    ASSERT_TRUE(DBProcessor::SetUserID("b"));
    auto second = DBProcessor::GetPlayer();
    scripted->HoldCompletions(false);
    scripted->ReleaseHeld();
    Settle();
    EXPECT_TRUE(first.IsCancelled());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(Player::PlayerData().coins, 2);
}

TEST_F(DBProcessorTest, GamesPlatformLoadAdoptsAStoredRecordOrWritesTheOneInPlay) {
    DBProcessor::SetUserID("g1");
    Player::Instance().playerData->coins = 33;
    DBProcessor::GetGameServicesPlayer();
    Settle();
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Player doesnt exist"));
    EXPECT_EQ(Stored("users/g1/coins"), 33) << "the record in play becomes the identity's";
    EXPECT_EQ(loaded, 0);

    ASSERT_TRUE(db->WriteJson("users/g1", R"({"Version":2,"coins":80})").IsCompleted());
    DBProcessor::GetGameServicesPlayer();
    Settle();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(Player::PlayerData().coins, 80);
    EXPECT_TRUE(log.Contains("AFTERSHOCK"));
}

TEST_F(DBProcessorTest, SyncDateGrantsOnceTheStoredDateHasPassedOnTheServerClock) {
    DBProcessor::SetUserID("u1");
    const auto server = common::DateTime::FromUnixMilliseconds(DeviceMs() - kServerBehindMs).ToLocalTime();
    struct Case {
        std::optional<std::string> stored;
        bool granted;
        std::optional<common::DateTime> written; // nothing: left as stored
    };
    const std::vector<Case> cases{
        {std::nullopt, true, server},
        {server.AddMinutes(-1).ToIsoString(), true, server.AddHours(2)},
        {server.AddMinutes(1).ToIsoString(), false, std::nullopt},
        {"not a date", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("none"));
        ASSERT_TRUE(db->Write("users/u1/spin", c.stored ? Json(*c.stored) : Json()).IsCompleted());
        auto result = DBProcessor::SyncDate("spin", std::chrono::hours(2));
        Settle();
        ASSERT_TRUE(result.IsCompleted());
        EXPECT_EQ(result.Result(), c.granted);
        EXPECT_EQ(Stored("users/u1/spin"),
                  c.written ? Json(c.written->ToIsoString()) : Json(c.stored ? *c.stored : ""));
    }
}

} // namespace

TEST_F(DBProcessorTest, RefusedSavesAreLoggedReportedAndRetriedUntilOneReachesTheStore) {
    auto scripted = std::make_shared<services::ScriptedDatabase>();
    cloud = std::make_unique<TestCloud>("", scripted);
    ASSERT_TRUE(scripted->WriteJson("users/u1", R"({"Version":2,"coins":50})").IsCompleted());
    Load("u1");
    std::vector<std::string> reports;
    DBProcessor::OnSaveProblem = [&](const std::string& problem) { reports.push_back(problem); };
    const int storage = static_cast<int>(services::DatabaseError::Storage);
    Player& player = Player::Instance();

    scripted->FailPath("users/u1", "database or disk is full", storage);
    player.Coins(40);
    player.Coins(35);
    Settle();
    EXPECT_EQ(log.Count("task faulted database or disk is full"), 2) << "every refused write is logged";
    EXPECT_EQ(reports, std::vector<std::string>{"database or disk is full"}) << "told once while the reason stays";
    EXPECT_EQ(DBProcessor::SaveProblem(), "database or disk is full");
    EXPECT_TRUE(DBProcessor::LastSave().IsFaulted());

    // The next change, even a say line, retries the whole record.
    scripted->ClearFaults();
    cloud->db->ClearWrites();
    DBProcessor::SetPlayerData(StoryData());
    Settle();
    EXPECT_EQ(cloud->db->WritesAt("users/u1").size(), 1u);
    EXPECT_TRUE(cloud->db->WritesAt("users/u1/Stories").empty());
    EXPECT_EQ(scripted->Tree()["users"]["u1"]["coins"], 35);
    EXPECT_EQ(reports, (std::vector<std::string>{"database or disk is full", ""}));
    EXPECT_EQ(DBProcessor::SaveProblem(), "");
    EXPECT_TRUE(DBProcessor::LastSave().IsCompleted());

    // A refused stories part is a failed save too; the next say line then sends the whole record.
    scripted->FailPath("users/u1/Stories", "permission denied", storage);
    DBProcessor::SetPlayerData(StoryData());
    Settle();
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "The write to users/u1/Stories was refused: permission denied"));
    EXPECT_EQ(reports.back(), "permission denied");
    cloud->db->ClearWrites();
    DBProcessor::SetPlayerData(StoryData());
    EXPECT_EQ(cloud->db->WritesAt("users/u1").size(), 1u);
}

TEST_F(DBProcessorTest, NegativeBalancesFromTheStoreAreKeptAndLogged) {
    ASSERT_TRUE(db->WriteJson("users/u1", R"({"Version":2,"coins":-5,"energy":-1})").IsCompleted());
    Load("u1");
    EXPECT_EQ(Player::PlayerData().coins, -5);
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "A negative coins balance was read from the store: -5"));
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "A negative energy balance was read from the store: -1"));
    ASSERT_TRUE(db->Write("users/u1/coins", -7).IsCompleted());
    Settle();
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "A negative coins balance was read from the store: -7"));
}

TEST_F(DBProcessorTest, AListenerValueOlderThanALocalChangeNeverOverwritesIt) {
    ASSERT_TRUE(db->WriteJson("users/u1", R"({"Version":2,"coins":50})").IsCompleted());
    Load("u1");
    // A purchase runs in a main-queue task; another client's 35 reaches the store before it, so its
    // delivery is queued behind the purchase.
    host.MainQueue().Post([] { Player::Instance().Coins(30); });
    ASSERT_TRUE(db->Write("users/u1/coins", 35).IsCompleted());
    host.Step(1.0 / 60);
    EXPECT_EQ(Player::PlayerData().coins, 30);
    Settle();
    EXPECT_EQ(Player::PlayerData().coins, 30);
    EXPECT_EQ(Stored("users/u1/coins"), 30);

    ASSERT_TRUE(db->Write("users/u1/coins", 70).IsCompleted());
    Settle();
    EXPECT_EQ(Player::PlayerData().coins, 70) << "a value newer than the local change still arrives";
}

TEST_F(DBProcessorTest, ARefusedDefaultRecordIsReportedAsAFailedSaveAndPlayGoesOn) {
    auto scripted = std::make_shared<services::ScriptedDatabase>();
    cloud = std::make_unique<TestCloud>("", scripted);
    ASSERT_TRUE(DBProcessor::SetUserID("u1"));
    auto load = DBProcessor::GetPlayer(); // its read finds no record; the writes come after it
    scripted->FailPath("users/u1", "database or disk is full", static_cast<int>(services::DatabaseError::Storage));
    Settle();
    EXPECT_TRUE(load.IsCompleted());
    EXPECT_EQ(loaded, 1) << "the player plays on with the default record";
    EXPECT_EQ(DBProcessor::SaveProblem(), "database or disk is full");
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "task faulted database or disk is full"));
}
