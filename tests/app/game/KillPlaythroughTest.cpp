#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/game/GameRun.h"
#include "engine/Executor.h"
#include "player/records/PlayerData.h"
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

bool LogHasASave(const fs::path& data) {
    std::ifstream in(data / "game.log");
    for (std::string line; std::getline(in, line);)
        if (line.find("] Saved users/") != std::string::npos && line.find("at ") != std::string::npos) return true;
    return false;
}

// Starts the game playing by itself, waits until it has stored a save point, lets it play on for
// `afterMs` and kills it. False when it ended before (then nothing was cut short).
bool PlayAndKill(const TempFolder& folder, int afterMs) {
    const fs::path data = folder.Path() / "data";
    const std::string command =
        "exec " + Quoted(STORIES_GAME_EXE) + " " + Common(folder) + " --auto first </dev/null >/dev/null 2>&1";
    const pid_t game = fork();
    if (game == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    // Bounded: a game that never saves is killed after a minute and fails below.
    for (int waited = 0; waited < 60000 && !LogHasASave(data); waited += 10) {
        if (waitpid(game, &status, WNOHANG) == game) return false;
        usleep(10000);
    }
    usleep(static_cast<useconds_t>(afterMs) * 1000);
    kill(game, SIGKILL);
    waitpid(game, &status, 0);
    return WIFSIGNALED(status);
}

// Starts the game playing by itself, its output to `out`, and sends `signal` once it has stored a
// save point; the exit status.
int PlayAndSignal(const TempFolder& folder, int signal, const fs::path& out) {
    const fs::path data = folder.Path() / "data";
    const std::string command = "exec " + Quoted(STORIES_GAME_EXE) + " " + Common(folder) +
                                " --auto first </dev/null >" + Quoted(out.string()) + " 2>&1";
    const pid_t game = fork();
    if (game == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    for (int waited = 0; waited < 60000 && !LogHasASave(data); waited += 10) {
        if (waitpid(game, &status, WNOHANG) == game) return -1;
        usleep(10000);
    }
    kill(game, signal);
    waitpid(game, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Ctrl-C, a polite kill and a closed terminal all end the game as quit does: saved, said so, and an
// exit of its own rather than death by the signal (an unattended run cut short exits 1).
TEST(KillPlaythrough, InterruptTerminateAndHangUpSaveAsQuitDoes) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempFolder folder;
        const fs::path out = folder.Path() / "out.txt";
        EXPECT_EQ(PlayAndSignal(folder, signal, out), 1);
        std::ifstream in(out);
        const std::string said{std::istreambuf_iterator<char>(in), {}};
        EXPECT_NE(said.find("Saved; bye."), std::string::npos)
            << said.substr(said.size() > 500 ? said.size() - 500 : 0);
    }
}

// The game playing by itself is killed at seeded random moments once it saves; each time the store
// holds a whole record whose save point is the last the game had saved or one it made after it.
TEST(KillPlaythrough, AKilledGameKeepsItsLastCompletedSave) {
    TempFolder folder;
    const fs::path data = folder.Path() / "data";
    std::mt19937 random(20261227);
    int savesSeen = 0;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        fs::remove(data / "game.log");
        fs::remove(data / "game.log.1");
        if (!PlayAndKill(folder, static_cast<int>(random() % 400))) continue; // it ended by itself first

        const SaveLog log = ReadSaveLog(data);
        ASSERT_FALSE(log.made.empty());
        savesSeen += static_cast<int>(log.completedUpTo);
        const std::string story = log.made.back().substr(0, log.made.back().find(' '));
        const std::string stored = StoredPoint(data, story);
        // Saves are made one after another, so the store holds the last made or, killed inside its
        // write, the one before; never one older than the last the game knew stored.
        std::vector<std::string> allowed(
            log.made.begin() + static_cast<long>(log.completedUpTo ? log.completedUpTo - 1 : 0), log.made.end());
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), stored), allowed.end())
            << "stored " << stored << ", last made " << log.made.back();
    }
    EXPECT_GT(savesSeen, 0) << "the kills came while the game was playing";
}
