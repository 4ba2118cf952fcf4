#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/game/GameRun.h"
#include "services/database/EmbeddedDatabase.h"
#include "services/device/LocalDevice.h"
#include "services/store/Store.h"

using namespace game_run;

namespace {

// The device's zone is UTC, so the dates below read the same on every machine.
constexpr const char* InUtc = "export TZ=UTC";

// A run at `now` that plays one say line, taking whatever the menu offers on the way.
GameRun PlayOn(const TempFolder& folder, const std::string& now, const std::string& more = "") {
    // The extra options are appended as they are, so a non-empty text must begin with a space.
    return RunGame(folder, Common(folder) + " --now " + now + " --auto first --lines 1" + more, InUtc);
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches are counted.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The record stored for this data folder's device id, or "(none)"; `replace` writes one first. The
// game must not be running.
std::string DeviceRecord(const TempFolder& folder, const std::string& replace = "") {
    const auto data = folder.Path() / "data";
    // The id is taken from the same data folder the game uses, so this path names the record the
    // game will load.
    const std::string path = "users/" + services::LocalDevice(data).UniqueId();
    services::EmbeddedDatabase db(std::make_shared<services::Store>(data));
    if (!replace.empty()) EXPECT_TRUE(db.WriteJson(path, replace).IsCompleted());
    // Read back even after a write, so the caller gets the text as the store returns it and can
    // compare it with a later read.
    auto read = db.Read(path);
    return read.IsCompleted() && read.Result().exists ? read.Result().json : std::string("(none)");
}

} // namespace

TEST(DailyPlaythrough, DailyRewardIsPaidOncePerDueDay) {
    TempFolder folder;
    struct Visit {
        const char* now;
        const char* title; // nullptr: no reward offered
        const char* take;
        const char* coinsAtStart;
    };
    const Visit visits[] = {
        {"2026-12-27T10:00:00Z", nullptr, nullptr, "Coins: 50\n"}, // a new record is due tomorrow
        {"2026-12-28T08:00:00Z", "Congratulations!", "Take 5 (coin)", "Coins: 50\n"},
        {"2026-12-28T23:00:00Z", nullptr, nullptr, "Coins: 55\n"}, // the same day again
        {"2026-12-29T00:30:00Z", nullptr, nullptr, "Coins: 55\n"}, // the next day, but not 20 hours on
        {"2026-12-29T05:00:00Z", "Congratulations!", "Take 5 (coin)", "Coins: 55\n"},
        // Due from 01:00 on the 30th, so the 31st would still have kept the streak; the 30th, 31st and
        // 1st missed.
        {"2027-01-02T12:00:00Z", "Streak lost... you missed 3 days", "Take 1 (coin)", "Coins: 60\n"},
    };
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.now);
        const GameRun run = PlayOn(folder, visit.now);
        ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
        EXPECT_NE(run.output.find(visit.coinsAtStart), std::string::npos) << run.output;
        if (!visit.title) {
            EXPECT_EQ(run.output.find("opened DailyModal"), std::string::npos) << run.output;
            continue;
        }
        EXPECT_EQ(Count(run.output, "> takes the daily reward"), 1u) << run.output;
        EXPECT_NE(run.output.find(std::string("text: ") + visit.title + "\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(std::string("> pressed ") + visit.take), std::string::npos) << run.output;
    }
    EXPECT_NE(PlayOn(folder, "2027-01-02T13:00:00Z").output.find("Coins: 61\n"), std::string::npos);
}

TEST(DailyPlaythrough, TerminalShowsTheDialogAndItsButtonPays) {
    TempFolder folder;
    // This first run creates the record, which makes the reward due on the next day.
    ASSERT_EQ(RunGame(folder, Common(folder) + " --now 2026-12-27T10:00:00Z", InUtc).exitCode, 0);
    // The dialog is already open when the script starts, so 1 presses its only listed button.
    const std::string script = WriteScript(folder, "take.txt", "1\nquit\n");
    const GameRun run =
        RunGame(folder, Common(folder) + " --now 2026-12-28T10:00:00Z --script " + Quoted(script), InUtc);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    // The last text spans three lines: the press must close the dialog and show 50 + 5 = 55 with
    // nothing printed in between.
    for (const char* shown :
         {"opened DailyModal\n", "text: Congratulations!\n",
          "text: Day 2 of your streak: your daily reward is waiting!\n", "buttons: [1] Take 5 (coin)\n",
          "> pressed [1] Take 5 (coin)\nclosed DailyModal\ntext: 55\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
}

TEST(DailyPlaythrough, ImportedOldRecordIsUpgradedAndPlaysOn) {
    TempFolder folder;
    // The oldest form: no "Version", the story's one playthrough on the obsolete list, date texts.
    const std::string record = WriteScript(
        folder, "old-record.json",
        R"({"coins":80,"energy":2,"DailyStreak":4,"nextFreeCoins":"3/7/2023 5:04:09 PM","firstLogin":"07.03.2023",)"
        R"("lastEnergyRefill":"2023-03-07 17:04:09","purchasedItems":[{"characterName":"Alice","storyProgress":0,)"
        R"("story":{"storyID":0}}]})");
    // The import and the first play happen in one run, so the upgraded record is used at once.
    const GameRun imported = PlayOn(folder, "2026-12-27T10:00:00Z", " --import-record " + Quoted(record));
    ASSERT_EQ(imported.exitCode, 0) << imported.output << imported.errors;
    EXPECT_NE(imported.output.find("Imported the record for user "), std::string::npos) << imported.output;
    EXPECT_NE(imported.output.find("Coins: 80\n"), std::string::npos) << imported.output;
    // Its streak goes on across the years it was away, once: the oldest records keep their streak.
    EXPECT_NE(imported.output.find("text: Congratulations!\n"), std::string::npos) << imported.output;
    // The imported 80 coins and this 10 make the 90 that the next run must start with.
    EXPECT_NE(imported.output.find("> pressed Take 10 (coin)"), std::string::npos) << imported.output;
    EXPECT_NE(imported.output.find("> stopped: 1 say lines shown and read"), std::string::npos) << imported.output;

    // Upgraded and saved: the next run loads it as it is and resumes the story.
    const GameRun next = PlayOn(folder, "2026-12-27T11:00:00Z");
    ASSERT_EQ(next.exitCode, 0) << next.output << next.errors;
    EXPECT_NE(next.output.find("Coins: 90\n"), std::string::npos) << next.output;
    // Only an hour has passed, so a dialog here would mean that the new due day was not saved with
    // the coins.
    EXPECT_EQ(next.output.find("opened DailyModal"), std::string::npos) << next.output;
    std::ifstream log(folder.Path() / "data" / "game.log");
    const std::string text{std::istreambuf_iterator<char>(log), {}};
    // A second entry would mean that the record was upgraded again after it had been saved.
    EXPECT_EQ(Count(text, "Migration start"), 1u);
}

TEST(DailyPlaythrough, OldEntriesOfStoriesTheRunLacksAreKept) {
    TempFolder folder;
    const std::string record =
        WriteScript(folder, "old-record.json",
                    R"({"coins":80,"purchasedItems":[{"storyProgress":1,"story":{"storyID":0,"savedBlock":"Mine"}},)"
                    R"({"storyProgress":4,"story":{"storyID":9,"savedBlock":"Elsewhere"}}]})");
    // The story's package is left out (its catalogue is malformed) and start-up fails: nothing is
    // upgraded.
    const auto content = folder.Path() / "content";
    std::filesystem::copy(STORIES_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "qy" / "catalogue.json", std::ios::trunc) << "{";
    const std::string data = "--data-dir " + Quoted((folder.Path() / "data").string());
    const GameRun partial = RunGame(folder,
                                    data + " --content " + Quoted(content.string()) +
                                        " --language English --import-record " + Quoted(record),
                                    InUtc);
    EXPECT_NE(partial.exitCode, -1) << partial.output << partial.errors;
    auto stored = services::Json::parse(DeviceRecord(folder));
    EXPECT_EQ(stored.value("Version", 0), 0) << stored.dump();
    EXPECT_EQ(stored["purchasedItems"].size(), 2u) << stored.dump();

    // With the whole content, story 0 is placed; story 9 is in no content and stays as it came.
    const GameRun whole = RunGame(folder, Common(folder) + " --now 2026-12-27T10:00:00Z", InUtc);
    ASSERT_EQ(whole.exitCode, 0) << whole.output << whole.errors;
    stored = services::Json::parse(DeviceRecord(folder));
    EXPECT_EQ(stored["Version"], 2);
    EXPECT_EQ(stored["Stories"]["QY_Cover"]["Slots"][0]["Data"]["savedBlock"], "Mine");
    ASSERT_EQ(stored["purchasedItems"].size(), 1u) << stored.dump();
    EXPECT_EQ(stored["purchasedItems"][0]["story"]["savedBlock"], "Elsewhere");
    EXPECT_EQ(stored["purchasedItems"][0]["storyProgress"], 4);
}

TEST(DailyPlaythrough, RecordFileThatCannotBeLoadedIsRefusedAndNothingIsStored) {
    TempFolder folder;
    const struct {
        const char* name;
        const char* text;
        const char* says;
    } cases[] = {
        {"malformed.json", R"({"coins": 5,)", "malformed JSON"},
        {"list.json", "[1, 2]", "not a JSON object"},
        {"wrong-type.json", R"({"Version": 2, "coins": "many"})", "PlayerData.coins"},
        {"newer.json", R"({"Version": 9})", "update the game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = WriteScript(folder, c.name, c.text);
        const GameRun run = RunGame(folder, Common(folder) + " --import-record " + Quoted(file));
        EXPECT_EQ(run.exitCode, 2) << run.output << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("nothing was stored"), std::string::npos) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data")) << "refused before the data folder is made";
    }
    const GameRun missing = RunGame(folder, Common(folder) + " --import-record " + Quoted("/no/such/record.json"));
    EXPECT_EQ(missing.exitCode, 2);
    // A folder is refused as any unreadable file is, not with an abort.
    const GameRun directory = RunGame(folder, Common(folder) + " --import-record " + Quoted(folder.Path().string()));
    EXPECT_EQ(directory.exitCode, 2) << directory.errors;
    EXPECT_NE(directory.errors.find("it is not a file that can be read; nothing was stored"), std::string::npos)
        << directory.errors;
    const GameRun clock = RunGame(folder, Common(folder) + " --now 2026-12-27T10:00:00");
    EXPECT_EQ(clock.exitCode, 2) << "a time without its zone names no instant";
}

TEST(DailyPlaythrough, RecordOfANewerGameIsLeftUntouchedAndThePlayerIsToldToUpdate) {
    TempFolder folder;
    // A plain run first sets up the data folder, so the newer record can then be put in place
    // under this device's id.
    ASSERT_EQ(RunGame(folder, Common(folder)).exitCode, 0);
    // The text read back is kept for the comparison at the end, as the store need not return it
    // exactly as written here.
    const std::string stored = DeviceRecord(folder, R"({"Version":3,"coins":7,"Stories":{"QY_Cover":{"Slots":5}}})");
    const GameRun run = PlayOn(folder, "2026-12-27T10:00:00Z");
    // Unlike a refused import, this record is already in the store, so the game itself must stop
    // and tell the player why.
    EXPECT_NE(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("update the game to play it (record version 3)"), std::string::npos) << run.output;
    // Comparing the whole text catches any change, such as a daily reward added to the 7 coins or
    // a lowered version number.
    EXPECT_EQ(DeviceRecord(folder), stored) << "nothing the run did reached the stored record";
}
