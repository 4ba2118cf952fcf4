/*
 * Covers two menu buttons that cannot lead anywhere: the player gets a message to confirm and the
 * story's preview stays open. Each test scripts the presses, then searches the output from the
 * press onwards, so earlier text cannot satisfy a check. The second test also breaks a copy of the
 * content first and reads the log for the real cause.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/game/GameRun.h"

using namespace game_run;

namespace {

// A file that cannot be opened reads as empty text, so a missing log fails the search made in it.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(RuntimePlaythroughTest, TheWardrobeOfAStartedStorySaysComingSoonAndTheMenuStays) {
    TempFolder folder;
    // Into the episode and one line on, so the story has a saved position; then, in a second run, the
    // story's preview and its Wardrobe button.
    const auto started = WriteScript(folder, "start.txt", "1\nwait 30\n2\nwait 300\n\nwait 60\nquit\n");
    ASSERT_EQ(RunGame(folder, Common(folder) + " --script " + Quoted(started)).exitCode, 0);

    // The first 1 opens the story's preview and the last one presses OK: a number means whatever
    // button holds it on the current screen.
    const auto wardrobe = WriteScript(folder, "wardrobe.txt", "1\nwait 30\n3\nwait 30\n1\nwait 30\nquit\n");
    const GameRun run = RunGame(folder, Common(folder) + " --script " + Quoted(wardrobe));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;
    const auto pressed = out.find("> pressed [3] Wardrobe");
    ASSERT_NE(pressed, std::string::npos) << out;
    const auto dialog = out.find("text: This feature is coming soon.", pressed);
    ASSERT_NE(dialog, std::string::npos) << out;
    const auto closed = out.find("> pressed [1] OK", dialog);
    ASSERT_NE(closed, std::string::npos) << out;
    // The search runs to the end of the output, so the preview must also stay open after the
    // dialog is confirmed.
    EXPECT_EQ(out.find("closed Preview", pressed), std::string::npos) << "the menu stays where it was\n" << out;
    EXPECT_NE(out.find("> quit\nSaved; bye.", closed), std::string::npos) << out;
}

TEST(RuntimePlaythroughTest, ALoadingSceneThatDoesNotBuildKeepsThePlayerInTheMenuAndSaysSo) {
    TempFolder folder;
    const auto content = folder.Path() / "content";
    // The test works on a copy because the next step overwrites one of its files.
    std::filesystem::copy(STORIES_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // The replacement is still well-formed JSON, so the scene fails when its component is built
    // and not when the file is parsed.
    std::ofstream(content / "shell" / "scenes" / "LoaingScreen.json", std::ios::trunc)
        << R"({"objects": [{"name": "Broken", "components": [{"type": "NoSuchComponent"}]}]})";

    const auto play = WriteScript(folder, "play.txt", "1\nwait 30\n2\nwait 120\n1\nwait 30\nquit\n");
    // --content must name the altered copy, and --data-dir the folder whose game.log is read at
    // the end.
    const std::string arguments = "--data-dir " + Quoted((folder.Path() / "data").string()) + " --content " +
                                  Quoted(content.string()) + " --language English --script " + Quoted(play);
    const GameRun run = RunGame(folder, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;
    const auto pressed = out.find("> pressed [2] Play");
    ASSERT_NE(pressed, std::string::npos) << out;
    const auto dialog = out.find("text: Maintenance is under way. Please try again later.", pressed);
    ASSERT_NE(dialog, std::string::npos) << out;
    EXPECT_EQ(out.find("closed Preview", pressed), std::string::npos) << "the menu was never unloaded\n" << out;
    EXPECT_NE(out.find("> pressed [1] OK", dialog), std::string::npos) << out;
    // The dialog tells the player only of maintenance; the component that failed is named in the
    // log.
    EXPECT_NE(ReadFile(folder.Path() / "data" / "game.log").find("unknown component type \"NoSuchComponent\""),
              std::string::npos);
}
