/*
 * Checks how stored player records of older forms are upgraded while they are loaded. Each test
 * puts raw JSON into the embedded database, loads it through DBProcessor, and compares the writes,
 * the live Player record and the stored text with what the upgrade should give. Put clears the
 * list of writes, so those counted later come from the load itself. CardsSource stands for the
 * game's content, and the tests change it to act out runs that know other stories or whose content
 * did not load whole.
 */
#include "player/records/RecordMigration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/Service.h"
#include "player/Player.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/PlayerData.h"
#include "player/records/StoryConfigurator.h"
#include "services/database/EmbeddedDatabase.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/TestCloud.h"
#include "support/TestGlobals.h"

using services::Json;

namespace {

// Stored records in the embedded database, loaded by the cloud service as start-up loads them. The
// content knows two stories: "QY_Cover" (id 0) and "AB_Cover" (id 1).
class RecordMigrationTest : public EngineTest {
protected:
    void SetUp() override {
        // The device zone is 180 minutes ahead of UTC, so the local time is 13:00 on the same day.
        SetFixedClock(common::DateTime(2026, 12, 27, 10, 0, 0, common::DateTimeKind::Utc), 180);
        store = std::make_shared<services::Store>(folder.Path());
        // No user is chosen yet; Load sets one each time, so a test can work with several records.
        cloud = std::make_unique<TestCloud>("", std::make_shared<services::EmbeddedDatabase>(store));
        // Old entries refer to stories by number while the record uses card names as keys, so the
        // upgrade needs this pairing to place them.
        RecordMigration::CardsSource = [] { return RecordMigration::Cards{{"QY_Cover", 0}, {"AB_Cover", 1}}; };
        // The loaded record reaches the Player only through this subscription, and the tests read
        // it from there.
        DBProcessor::OnUserDataLoaded.Subscribe([] { Player::Instance().SetPlayerData(); });
        DBProcessor::OnLoadFailed = [this](const std::string& message) { failures.push_back(message); };
    }

    // Worker jobs and frames take turns, because a finished job may need a frame to go on and that
    // frame may queue another job. The six rounds give such a chain room to end without real
    // waiting.
    void Settle() {
        for (int i = 0; i < 6; ++i) {
            workers->RunAll();
            host.Step(1.0 / 60);
        }
    }

    void Put(const std::string& uid, const std::string& json) {
        ASSERT_TRUE(cloud->db->WriteJson("users/" + uid, json).IsCompleted());
        // The write above is the test's own and must not be counted as a save of the upgrade.
        cloud->db->ClearWrites();
    }

    // The user has to be set before the record is asked for. The task is returned after settling,
    // so the caller can tell a finished load from a failed one.
    engine::Task<void> Load(const std::string& uid) {
        EXPECT_TRUE(DBProcessor::SetUserID(uid));
        auto task = DBProcessor::GetPlayer();
        Settle();
        return task;
    }

    std::string StoredText(const std::string& uid) {
        auto read = cloud->db->Read("users/" + uid);
        // A missing record gives a text that is not JSON: comparing it as text works, but parsing
        // it in Stored fails instead of giving an empty object.
        return read.IsCompleted() && read.Result().exists ? read.Result().json : std::string("(none)");
    }
    Json Stored(const std::string& uid) { return Json::parse(StoredText(uid)); }

    // The saved text against the golden file; STORIES_UPDATE_GOLDEN=1 rewrites the file instead.
    static void ExpectGolden(const std::string& name, const std::string& saved) {
        const std::string path = "player/golden/" + name;
        if (std::getenv("STORIES_UPDATE_GOLDEN")) {
            std::ofstream(std::string(STORIES_FIXTURES) + "/" + path, std::ios::binary) << saved << "\n";
            // In this mode nothing is compared, so a run that rewrites the golden data proves
            // nothing about it.
            return;
        }
        // Both sides are parsed first, so spacing and the line end added when rewriting make no
        // difference.
        EXPECT_EQ(Json::parse(saved), Json::parse(ReadFixture(path))) << name;
    }

    // Declared before the store and the cloud, so the folder object is destroyed after them.
    TempFolder folder;
    std::shared_ptr<services::Store> store;
    std::unique_ptr<TestCloud> cloud;
    std::vector<std::string> failures;
    LogCapture log;
};

TEST_F(RecordMigrationTest, RecordWithoutVersionIsUpgradedFromVersionZeroWithASavePerStep) {
    Put("u1", ReadFixture("player/golden/version0.json"));
    ASSERT_TRUE(Load("u1").IsCompleted());

    const auto saves = cloud->db->WritesAt("users/u1");
    // The count is checked before the two saves are indexed. The first save holds version 1 and
    // the second holds version 2.
    ASSERT_EQ(saves.size(), 2u) << "one whole-record save per step";
    ExpectGolden("version0.step1.json", saves[0]);
    ExpectGolden("version0.step2.json", saves[1]);
    EXPECT_EQ(Json::parse(saves[0])["Version"], 1);
    EXPECT_TRUE(log.Contains("Version: 0"));

    const auto& record = Player::PlayerData();
    EXPECT_EQ(record.Version, 2);
    EXPECT_TRUE(record.IsSkipDaily);
    ASSERT_TRUE(record.Stories);
    // The old entries lead to one placed story: two belong to the same card and share its slot,
    // and the one with story id 9 has no card.
    ASSERT_EQ(record.Stories->size(), 1u);
    EXPECT_TRUE(log.Contains("An old story entry of story id 9 names no story card; it is kept as it is"));
    const PurchasedItems& story = record.Stories->at("QY_Cover");
    // The second entry played further: its playthrough wins over the first's.
    ASSERT_EQ(story.Slots->size(), 1u);
    const auto& slot = story.Slots->front();
    EXPECT_EQ(slot.Progress, 2);
    EXPECT_EQ(slot.Data->savedBlock, "Later");
    ASSERT_TRUE(slot.Forks) << "an entry without a fork list gives an empty one";
    EXPECT_TRUE(slot.Forks->empty());
    // The old per-story members stay; the playthrough moved to the slot.
    EXPECT_EQ(story.characterName, "Alice");
    EXPECT_EQ(story.forks, std::vector<std::string>{"old1"});
    ASSERT_TRUE(story.variables);
    EXPECT_EQ(story.variables->front().name, "Love");
    EXPECT_EQ(story.storyProgress, 1);
    EXPECT_FALSE(story.story);
    // Dates come from the old texts, whatever the dated members said.
    EXPECT_EQ(record.NextFreeCoins, common::DateTime(2023, 3, 7, 17, 4, 9));
    EXPECT_EQ(record.FirstLogin, common::DateTime(2023, 3, 7));
    // A date text that cannot be read becomes the minimum date and logs an error, but the upgrade
    // still goes on.
    EXPECT_EQ(record.NextWatchAd, common::DateTime::MinValue());
    EXPECT_TRUE(log.Contains("[Error] Не удалось распарсить дату: 'not a date'"));

    // A whole save right after the load keeps the upgraded stories.
    DBProcessor::SetPlayerData();
    Settle();
    EXPECT_EQ(Stored("u1")["Stories"]["QY_Cover"]["Slots"][0]["Data"]["savedBlock"], "Later");
    ASSERT_EQ(Stored("u1")["purchasedItems"].size(), 1u) << "the unknown story's entry stays";
    EXPECT_EQ(Stored("u1")["purchasedItems"][0]["story"]["savedBlock"], "Lost");
}

TEST_F(RecordMigrationTest, AnEntryOfAnUnknownStoryWaitsForARunThatKnowsIt) {
    const std::string record = R"({"purchasedItems":[{"storyProgress":3,"story":{"storyID":9,"savedBlock":"Far"}},)"
                               R"({"storyProgress":1,"story":{"storyID":1,"savedBlock":"B"}}]})";
    // A run whose content did not load whole upgrades nothing and saves nothing.
    RecordMigration::CardsSource = [] { return std::optional<RecordMigration::Cards>(); };
    Put("u1", record);
    const std::string before = StoredText("u1");
    ASSERT_TRUE(Load("u1").IsCompleted());
    EXPECT_TRUE(cloud->db->WritesAt("users/u1").empty());
    EXPECT_EQ(StoredText("u1"), before);
    EXPECT_TRUE(log.Contains("The content did not load whole: the record is not upgraded in this run"));

    // Story 9 is unknown: its entry stays on the list, the known one is placed.
    RecordMigration::CardsSource = [] { return RecordMigration::Cards{{"AB_Cover", 1}}; };
    ASSERT_TRUE(Load("u1").IsCompleted());
    // The version is already the current one while an entry still waits, so the version number
    // alone cannot tell a later load that nothing is left to do.
    EXPECT_EQ(Stored("u1")["Version"], 2);
    EXPECT_EQ(Stored("u1")["Stories"]["AB_Cover"]["Slots"][0]["Data"]["savedBlock"], "B");
    ASSERT_EQ(Stored("u1")["purchasedItems"].size(), 1u);

    // A later run with story 9 places it; one with nothing to place saves nothing.
    RecordMigration::CardsSource = [] { return RecordMigration::Cards{{"AB_Cover", 1}, {"ZZ_Cover", 9}}; };
    cloud->db->ClearWrites();
    ASSERT_TRUE(Load("u1").IsCompleted());
    // One write is enough, since only the waiting entry is placed and no version step is due.
    EXPECT_EQ(cloud->db->WritesAt("users/u1").size(), 1u);
    const auto stored = Stored("u1");
    // Once its last entry is placed the list is written as null, and the database then drops the
    // member.
    EXPECT_FALSE(stored.contains("purchasedItems")) << "the store keeps no null member";
    EXPECT_EQ(stored["Stories"]["ZZ_Cover"]["Slots"][0]["Data"]["savedBlock"], "Far");
    EXPECT_EQ(stored["Stories"]["ZZ_Cover"]["Slots"][0]["Progress"], 3);
    EXPECT_EQ(stored["Stories"]["AB_Cover"]["Slots"][0]["Data"]["savedBlock"], "B");
    cloud->db->ClearWrites();
    ASSERT_TRUE(Load("u1").IsCompleted());
    EXPECT_TRUE(cloud->db->WritesAt("users/u1").empty());
}

TEST_F(RecordMigrationTest, VersionOneRecordReadsItsDateTextsInOneStep) {
    Put("u1", ReadFixture("player/golden/version1.json"));
    ASSERT_TRUE(Load("u1").IsCompleted());
    const auto saves = cloud->db->WritesAt("users/u1");
    // A record at version 1 skips the first step, so there is a single save.
    ASSERT_EQ(saves.size(), 1u);
    ExpectGolden("version1.step2.json", saves[0]);
    const auto& record = Player::PlayerData();
    EXPECT_FALSE(record.IsSkipDaily) << "only the oldest records continue their streak";
    EXPECT_EQ(record.NextFreeCoins, common::DateTime(2026, 12, 27));
    EXPECT_EQ(Json::parse(saves[0])["Stories"]["QY_Cover"]["Slots"][0]["Forks"], Json::parse(R"([{"forks":["f1"]}])"))
        << "a fork list stored as one object is written back as a list";

    // Loaded again, a current record is left alone.
    cloud->db->ClearWrites();
    ASSERT_TRUE(Load("u1").IsCompleted());
    EXPECT_TRUE(cloud->db->WritesAt("users/u1").empty());
}

TEST_F(RecordMigrationTest, RecordOfANewerVersionIsNeverOverwritten) {
    // Version 3 is one above the version this game writes. "Slots" holds text instead of a list,
    // and the expected failure still asks for an update, so the version must win over the
    // unreadable shape.
    const std::string newer = R"({"Version":3,"coins":999,"Stories":{"QY_Cover":{"Slots":"a form we do not know"}}})";
    Put("u1", newer);
    const std::string before = StoredText("u1");
    auto task = Load("u1");
    // The load fails as a task and also reports one message through OnLoadFailed.
    EXPECT_TRUE(task.IsFaulted());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("update the game"), std::string::npos) << failures[0];

    // Whatever the game does next, nothing reaches the stored record.
    Player::Instance().AddCoins(5);
    DBProcessor::SetPlayerData();
    // A story save goes to a path below the user's record, so both paths are checked for writes.
    DBProcessor::SetPlayerData(StoryData{});
    Settle();
    EXPECT_TRUE(cloud->db->WritesAt("users/u1").empty());
    EXPECT_TRUE(cloud->db->WritesAt("users/u1/Stories").empty());
    EXPECT_EQ(StoredText("u1"), before);

    // Another user's record saves as usual.
    ASSERT_TRUE(Load("u2").IsCompleted());
    DBProcessor::SetPlayerData();
    Settle();
    EXPECT_EQ(Stored("u2")["coins"], 50);
}

TEST_F(RecordMigrationTest, SlotConfigurationsThatGiveNoUsableSlotStillKeepTheOldPlaythrough) {
    // The opening brace is left out on purpose, so the same members can follow either a bare brace
    // or, in the last case, a "Slots" member.
    const std::string story = R"("storyProgress":1,"Forks":null,"story":{"storyID":1,"savedBlock":"B"})";
    const std::string plain = R"({"purchasedItems":[{)" + story + "}]}";
    using Slot = StoryConfigurator::StorySlotConfig;
    struct Case {
        const char* name;
        bool configured;
        std::vector<Slot> slots;
        std::string record;
        std::size_t slotsAfter;
    };
    // One slot must be there even when the configuration gives none, because the old playthrough
    // needs a place. With three configured slots all three are made and the playthrough goes into
    // the first. In the last case the slot exists but has no data, and it has to be filled rather
    // than kept as it came.
    const std::vector<Case> cases = {
        {"no slot configuration", false, {}, plain, 1},
        {"a configuration of zero slots", true, {}, plain, 1},
        {"a configuration the game refuses", true, {{0, false, 0}}, plain, 1},
        {"three slots configured", true, {{0, true, 0}, {1, false, 50}, {2, false, 100}}, plain, 3},
        {"an entry that brings a slot without data",
         true,
         {{0, true, 0}},
         R"({"purchasedItems":[{"Slots":[{"ID":0,"Data":null,"IsUnlocked":false}],)" + story + "}]}",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object* holder = nullptr;
        if (c.configured) {
            holder = &host.CreateObject("Slots");
            holder->Add<StoryConfigurator>().Slots = c.slots;
            // The new component gets a frame before the record is loaded, so the upgrade can find
            // its slots.
            host.Step(1.0 / 60);
        }
        // The position in the table gives each case its own user, from "u-0" to "u-4", so no case
        // loads a record that an earlier one has upgraded.
        const std::string uid = std::string("u-") + std::to_string(&c - cases.data());
        Put(uid, c.record);
        ASSERT_TRUE(Load(uid).IsCompleted());
        const auto slots = Stored(uid)["Stories"]["AB_Cover"]["Slots"];
        ASSERT_EQ(slots.size(), c.slotsAfter);
        EXPECT_EQ(slots[0]["Data"]["savedBlock"], "B");
        EXPECT_EQ(slots[0]["Progress"], 1);
        // The old fork list was null, and the slot gets an empty list in its place.
        EXPECT_EQ(slots[0]["Forks"], Json::array());
        // The configuration must be gone before the next case, so the object is destroyed and the
        // host then runs a frame.
        if (holder) holder->Destroy();
        host.Step(1.0 / 60);
    }
}

TEST_F(RecordMigrationTest, BrokenSixthEpisodeGoesBackToItsStart) {
    // Positions count from zero, so the sixth entry, with forks "x" and "y", belongs to episode
    // index 5.
    const std::string forks = R"({"forks":[]},{"forks":[]},{"forks":[]},{"forks":[]},{"forks":[]},{"forks":["x","y"]})";
    struct Case {
        const char* name;
        int progress;
        const char* story; // the old entry's story, with its snapshot and variables
        int progressAfter;
        Json variablesAfter;
    };
    // Progress 6 goes back to 5, and variables take their values from the snapshot: "Love" changes
    // from 9 to 3, "Hp" is not in the snapshot and keeps 2, and "Gone" is only in the snapshot and
    // is not added. At index 5 the progress stays, and missing variables become an empty list.
    // Index 4 lies before the repaired episode, so nothing changes.
    const std::vector<Case> cases = {
        {"episode index 6, snapshot restored", 6,
         R"({"storyID":0,"variables":[{"name":"Love","value":"9","type":"t"},{"name":"Hp","value":"2","type":"t"}],
             "lastSeriesData":{"seriesVar":[{"name":"Love","value":"3","type":"t"},{"name":"Gone","value":"1","type":"t"}]}})",
         5, Json::parse(R"([{"name":"Love","value":"3","type":"t"},{"name":"Hp","value":"2","type":"t"}])")},
        {"index 5, no snapshot and no variables", 5, R"({"storyID":0,"variables":null,"lastSeriesData":null})", 5,
         Json::array()},
        {"index 4 is left alone", 4, R"({"storyID":0,"variables":[{"name":"Love","value":"9","type":"t"}]})", 4,
         Json::parse(R"([{"name":"Love","value":"9","type":"t"}])")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The progress values 6, 5 and 4 differ, so they also serve to give each case a separate
        // user.
        const std::string uid = std::string("r-") + std::to_string(c.progress);
        Put(uid, std::string(R"({"Version":0,"purchasedItems":[{"storyProgress":)") + std::to_string(c.progress) +
                     R"(,"Forks":[)" + forks + R"(],"story":)" + c.story + "}]}");
        ASSERT_TRUE(Load(uid).IsCompleted());
        const auto slot = Stored(uid)["Stories"]["QY_Cover"]["Slots"][0];
        EXPECT_EQ(slot["Progress"], c.progressAfter);
        // Only the case at index 4 keeps its forks. Unchanged progress alone is not enough to
        // tell, because the case at index 5 also keeps its progress and yet loses the forks of the
        // episode to be replayed.
        EXPECT_EQ(slot["Forks"][5]["forks"],
                  c.progressAfter == c.progress && c.progress == 4 ? Json::parse(R"(["x","y"])") : Json::array());
        EXPECT_EQ(slot["Data"]["variables"], c.variablesAfter);
    }
}

} // namespace
