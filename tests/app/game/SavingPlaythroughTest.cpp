#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/game/GameRun.h"

using namespace game_run;
namespace fs = std::filesystem;

namespace {

unsigned Mode(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000; // 01000: missing
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Files may grow only to a few kilobytes, as on a full disk: the store's next commit cannot be
// written. The signal a too-large write raises is ignored, so the write fails as on a full disk.
constexpr const char* FullDisk = "trap '' XFSZ; ulimit -f 8";

} // namespace

TEST(SavingPlaythrough, AQuitThatCannotSaveSaysWhyAndExitsNonZeroAndTheDataStaysOwnerOnly) {
    TempFolder folder;
    const fs::path data = folder.Path() / "data";
    const GameRun first = RunGame(folder, Common(folder) + " --auto first --lines 2");
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;
    EXPECT_NE(first.output.find("Saved; bye.\n"), std::string::npos) << first.output;
    EXPECT_EQ(Mode(data), 0700u);
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.is_regular_file()) EXPECT_EQ(Mode(entry.path()) & 077, 0u) << entry.path();
    EXPECT_EQ(Mode(data / "store.sqlite3"), 0600u);

    // The disk is full now: the first save fails, the player is told on the screen and play goes on;
    // leaving cannot save either, and says so.
    const GameRun full = RunGame(folder, Common(folder) + " --auto first --lines 4", FullDisk);
    EXPECT_EQ(full.exitCode, 1) << full.output << full.errors;
    const std::string& out = full.output;
    const auto notice = out.find("text: Your progress could not be saved. The game tries again at your next step. (");
    ASSERT_NE(notice, std::string::npos) << out;
    EXPECT_NE(out.find("> tap (line 2)", notice), std::string::npos) << "play goes on\n" << out;
    EXPECT_EQ(out.find("Saved; bye."), std::string::npos) << out;
    EXPECT_NE(out.find("Not saved: "), std::string::npos) << out;
    EXPECT_NE(full.errors.find("stories-game: the record could not be saved ("), std::string::npos) << full.errors;

    // Room again: the record is as the first run left it, whole, so the episode resumes where the
    // first run left it (as the run on the full disk did).
    const GameRun after = RunGame(folder, Common(folder) + " --auto first --lines 1");
    ASSERT_EQ(after.exitCode, 0) << after.output << after.errors;
    EXPECT_NE(after.output.find("Record: loaded from the store"), std::string::npos) << after.output;
    // The first line an episode shows.
    const auto resumed = [](const std::string& text) {
        const auto line = text.find("text: ", text.find("opened SayDialog"));
        return line == std::string::npos ? std::string() : text.substr(line, text.find('\n', line) - line);
    };
    EXPECT_EQ(resumed(after.output), resumed(out));
    EXPECT_NE(resumed(out), "");
    EXPECT_NE(after.output.find("Saved; bye.\n"), std::string::npos) << after.output;
}

TEST(SavingPlaythrough, ADamagedDeviceIdIsKeptAsideAndThePlayerIsTold) {
    TempFolder folder;
    const fs::path data = folder.Path() / "data";
    ASSERT_EQ(RunGame(folder, Common(folder) + " --auto first --lines 1").exitCode, 0);
    std::ofstream(data / "device-id", std::ios::trunc) << "\x01garbage";

    const GameRun run = RunGame(folder, Common(folder) + " --auto first --lines 1");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(
        run.errors.find("was damaged; it is kept as device-id.damaged-1 and this device now plays under a new id"),
        std::string::npos)
        << run.errors;
    EXPECT_EQ(Read(data / "device-id.damaged-1"), "\x01garbage");
    EXPECT_NE(run.output.find("Record: created"), std::string::npos) << run.output;
}

TEST(SavingPlaythrough, AStoryNameThatCannotKeyTheRecordIsAContentErrorBeforeAnythingIsSaved) {
    TempFolder folder;
    const fs::path content = folder.Path() / "content";
    fs::copy(STORIES_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path cover = content / "qy" / "stories" / "QY_Cover.json";
    std::string text = Read(cover);
    text.replace(text.find('{'), 1, "{\n  \"name\": \"QY.Cover\",");
    std::ofstream(cover, std::ios::trunc) << text;

    const GameRun run = RunGame(folder, "--data-dir " + Quoted((folder.Path() / "data").string()) + " --content " +
                                            Quoted(content.string()) + " --language English --auto first --lines 1");
    EXPECT_EQ(run.exitCode, 1) << run.output << run.errors;
    const auto failed = run.errors.find("stories-game: start-up failed: ");
    ASSERT_NE(failed, std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(cover.string() + ": name \"QY.Cover\" cannot key the player's record", failed),
              std::string::npos)
        << run.errors;
}
