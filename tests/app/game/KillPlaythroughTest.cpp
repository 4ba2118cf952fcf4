#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/game/GameRun.h"
#include "engine/Executor.h"
#include "player/PlayerData.h"
#include "services/database/EmbeddedDatabase.h"

using namespace game_run;
namespace fs = std::filesystem;

namespace {

// The save points a run's log names, in order: "Saving PATH (POINT)" before a write, "Saved PATH
// (POINT)" once it reached the store. Saves that carry no story's point are left out.
struct SaveLog {
    std::vector<std::string> made;
    std::size_t completedUpTo = 0; // made[0, completedUpTo) holds the last save known stored
};

SaveLog ReadSaveLog(const fs::path& data) {
    SaveLog log;
    for (const char* name : {"game.log.1", "game.log"}) {
        std::ifstream in(data / name);
        for (std::string line; std::getline(in, line);) {
            const auto open = line.rfind(" (");
            if (open == std::string::npos || line.back() != ')' || open + 3 == line.size()) continue;
            const std::string point = line.substr(open + 2, line.size() - open - 3);
            if (line.find("] Saving users/") != std::string::npos) log.made.push_back(point);
            else if (line.find("] Saved users/") != std::string::npos)
                for (std::size_t i = log.made.size(); i > log.completedUpTo; --i)
                    if (log.made[i - 1] == point) {
                        log.completedUpTo = i;
                        break;
                    }
        }
    }
    return log;
}

// The stored record, read as the game reads it, and its save point in the story the log names.
std::string StoredPoint(const fs::path& data, const std::string& story) {
    auto store = std::make_shared<services::Store>(data);
    engine::ManualExecutor delivery;
    services::EmbeddedDatabase db(store, services::EmbeddedDatabase::Options{&delivery, {}, {}});
    const auto users = db.Read("users").Result();
    EXPECT_TRUE(users.exists);
    if (!users.exists) return {};
    const auto all = users.Value();
    EXPECT_EQ(all.size(), 1u) << all.dump();
    const PlayerData record = PlayerData::FromJson(all.begin()->dump()); // throws on a torn record
    const auto& items = record.Stories->at(story);
    const StoryData& saved = *items.Slots->at(items.SelectedIndex).Data;
    return story + " at " + saved.savedBlock.value_or("") + ":" + std::to_string(saved.savedCommand);
}

} // namespace

// The game playing by itself is killed at seeded random moments; each time the store holds a whole
// record whose save point is the last the game had saved or one it was saving after it.
TEST(KillPlaythrough, AKilledGameKeepsItsLastCompletedSave) {
    TempFolder folder;
    const fs::path data = folder.Path() / "data";
    std::mt19937 random(20261227);
    std::string previous; // the stored point after the previous kill
    int savesSeen = 0;
    for (int kill = 0; kill < 5; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        fs::remove(data / "game.log");
        fs::remove(data / "game.log.1");
        const int ms = 600 + static_cast<int>(random() % 1200);
        const std::string command = "timeout -s KILL " + std::to_string(ms / 1000.0) + " " + Quoted(STORIES_GAME_EXE) +
                                    " " + Common(folder) + " --auto first </dev/null >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) != 137) continue; // it ended by itself first: nothing was cut short

        const SaveLog log = ReadSaveLog(data);
        if (log.made.empty()) {
            if (!previous.empty()) EXPECT_EQ(StoredPoint(data, previous.substr(0, previous.find(' '))), previous);
            continue;
        }
        savesSeen += static_cast<int>(log.completedUpTo);
        const std::string story = log.made.back().substr(0, log.made.back().find(' '));
        const std::string stored = StoredPoint(data, story);
        // Saves are made one after another, so the store holds the last made or, killed inside its
        // write, the one before; never one older than the last the game knew stored.
        std::vector<std::string> allowed(
            log.made.begin() + static_cast<long>(log.completedUpTo ? log.completedUpTo - 1 : 0), log.made.end());
        if (!log.completedUpTo && !previous.empty()) allowed.push_back(previous);
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), stored), allowed.end())
            << "stored " << stored << ", last made " << log.made.back();
        previous = stored;
    }
    EXPECT_GT(savesSeen, 0) << "the kills came while the game was saving";
}
