#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

// Runs the built game as a person would, from outside: arguments, a script file, its output.
namespace {

struct GameRun {
    int exitCode = -1;
    std::string output; // standard output
    std::string errors; // standard error
};

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Bounded in time: a game that hangs is killed and reads as a failed run.
GameRun RunGame(const TempFolder& folder, const std::string& arguments) {
    const auto errors = folder.Path() / "errors.txt";
    const std::string command =
        "timeout 120 " + Quoted(STORIES_GAME_EXE) + " " + arguments + " </dev/null 2>" + Quoted(errors.string());
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream written(errors);
    run.errors.assign(std::istreambuf_iterator<char>(written), {});
    return run;
}

std::string WriteScript(const TempFolder& folder, const std::string& name, const std::string& text) {
    const auto path = folder.Path() / name;
    std::ofstream(path) << text;
    return path.string();
}

// English whatever the machine's locale, so the texts below read the same everywhere.
std::string Common(const TempFolder& data) {
    return "--data-dir " + Quoted((data.Path() / "data").string()) + " --content " + Quoted(STORIES_CONTENT_DIR) +
           " --language English";
}

} // namespace

TEST(GameTest, AScriptedEpisodeIsSavedAtQuitAndResumesAtTheSameLine) {
    TempFolder folder;
    // Menu: the story card, then Play in its preview; the loading screen gets its frames, then the
    // say lines are tapped through.
    const auto first = WriteScript(folder, "first.txt",
                                   "# into the episode\n1\nwait 30\n1\nwait 300\n"
                                   "\nwait 60\ntap\nwait 60\n \nwait 60\nquit\n");
    const GameRun played = RunGame(folder, Common(folder) + " --script " + Quoted(first));
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string& out = played.output;
    const auto opening = out.find("text: Morning, sleepyhead.");
    ASSERT_NE(opening, std::string::npos) << out;
    EXPECT_NE(out.find("> tap\ntext: You slept through the alarm again.", opening), std::string::npos) << out;
    const auto reached = out.find("text: Coffee first. Then the truth.", opening);
    ASSERT_NE(reached, std::string::npos) << out;
    EXPECT_EQ(out.find("text: Well? Are you coming?"), std::string::npos) << out;
    EXPECT_NE(out.find("> quit\nSaved; bye.", reached), std::string::npos) << out;

    // The same folder: the record is loaded, and the episode picks up at the line it was left on.
    const auto second = WriteScript(folder, "second.txt", "1\nwait 30\n1\nwait 300\nquit\n");
    const GameRun resumed = RunGame(folder, Common(folder) + " --script " + Quoted(second));
    ASSERT_EQ(resumed.exitCode, 0) << resumed.output;
    EXPECT_NE(resumed.output.find("Record: loaded from the store"), std::string::npos) << resumed.output;
    const auto line = resumed.output.find("opened SayDialog");
    ASSERT_NE(line, std::string::npos) << resumed.output;
    EXPECT_NE(resumed.output.find("text: Coffee first. Then the truth.", line), std::string::npos) << resumed.output;
    EXPECT_EQ(resumed.output.find("text: Morning, sleepyhead."), std::string::npos) << resumed.output;
}

// Taps, each followed by enough frames for the line (or the card) to finish.
std::string Taps(int count, int frames) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\nwait " + std::to_string(frames) + "\n";
    return text;
}

TEST(GameTest, AFinishedEpisodeAdvancesTheStoryAndItsForkShowsInTheNext) {
    TempFolder folder;
    const std::string intoTheStory = "1\nwait 30\n1\nwait 300\n"; // the card, then Play
    // Episode 1 to its middle, then quit.
    const auto first = WriteScript(folder, "first.txt", intoTheStory + Taps(3, 60) + "quit\n");
    ASSERT_EQ(RunGame(folder, Common(folder) + " --script " + Quoted(first)).exitCode, 0);

    // Resumed at the saved line, finished with the free option ("Stay"), the summary, back to the
    // menu, and on into episode 2.
    const auto second = WriteScript(folder, "second.txt",
                                    intoTheStory + Taps(2, 60) + "wait 60\n1\nwait 60\n" + Taps(3, 120) +
                                        "wait 60\n1\nwait 300\n" + intoTheStory + Taps(7, 200) + "quit\n");
    const GameRun played = RunGame(folder, Common(folder) + " --script " + Quoted(second));
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string& out = played.output;
    const auto resumedAt = out.find("text: Coffee first. Then the truth.");
    ASSERT_NE(resumedAt, std::string::npos) << out;
    EXPECT_EQ(out.find("text: Morning, sleepyhead."), std::string::npos) << "resumed, not restarted";
    const auto chosen = out.find("> pressed [1]", out.find("opened Options", resumedAt));
    ASSERT_NE(chosen, std::string::npos) << out;
    const auto summary = out.find("text: Love\ntext: +3", chosen);
    ASSERT_NE(summary, std::string::npos) << "the summary shows the changed variable\n" << out;
    EXPECT_NE(out.find("text: Coins\ntext: +2", summary), std::string::npos) << out;
    const auto episode2 = out.find("1 Season 2 Episode", summary);
    ASSERT_NE(episode2, std::string::npos) << "the preview offers the next episode\n" << out;
    const auto card = out.find("opened EpisodePanel", episode2);
    ASSERT_NE(card, std::string::npos) << out;
    EXPECT_NE(out.find("text: Anna says you stayed home with her last week.", card), std::string::npos)
        << "episode 1's fork takes effect\n" << out;
    EXPECT_EQ(out.find("text: Last time you followed me into the rain. I remember."), std::string::npos) << out;

    // The coins of the finished episode were saved with the record.
    const auto third = WriteScript(folder, "third.txt", "quit\n");
    const GameRun again = RunGame(folder, Common(folder) + " --script " + Quoted(third));
    EXPECT_NE(again.output.find("Coins: 52"), std::string::npos) << again.output;
}

TEST(GameTest, BadInputIsRefusedClearlyAndLeavesTheDataFolderAlone) {
    TempFolder folder;
    const auto data = folder.Path() / "data";

    const GameRun unknown = RunGame(folder, Common(folder) + " --fly");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.errors.find("unknown argument --fly"), std::string::npos) << unknown.errors;
    EXPECT_FALSE(std::filesystem::exists(data)); // nothing was started

    const GameRun noLanguage = RunGame(folder, Common(folder) + " --language Klingon");
    EXPECT_EQ(noLanguage.exitCode, 2);
    EXPECT_NE(noLanguage.errors.find("the content has no language Klingon (it has Russian, English)"), std::string::npos)
        << noLanguage.errors;
    EXPECT_FALSE(std::filesystem::exists(data)) << "refused before anything was written";
    const GameRun emptyLanguage = RunGame(folder, Common(folder) + " --language ''");
    EXPECT_EQ(emptyLanguage.exitCode, 2);
    EXPECT_NE(emptyLanguage.errors.find("--language needs a language name"), std::string::npos) << emptyLanguage.errors;

    const GameRun noScript = RunGame(folder, Common(folder) + " --script " + Quoted((folder.Path() / "none.txt").string()));
    EXPECT_EQ(noScript.exitCode, 2);
    EXPECT_NE(noScript.errors.find("cannot read the script"), std::string::npos) << noScript.errors;

    const GameRun noContent = RunGame(folder, "--data-dir " + Quoted(data.string()) + " --content " +
                                  Quoted((folder.Path() / "nowhere").string()));
    EXPECT_EQ(noContent.exitCode, 1);
    EXPECT_NE(noContent.errors.find("no content folder"), std::string::npos) << noContent.errors;

    // A content folder without the game's content: the first scene cannot come in.
    std::filesystem::create_directories(folder.Path() / "empty");
    const GameRun emptyContent = RunGame(folder, "--data-dir " + Quoted(data.string()) + " --content " +
                                                     Quoted((folder.Path() / "empty").string()));
    EXPECT_EQ(emptyContent.exitCode, 1);
    EXPECT_NE(emptyContent.output.find("Start-up failed: the scene menuNew could not be loaded"), std::string::npos)
        << emptyContent.output;
    std::filesystem::remove_all(data);

    // A data folder that is a file cannot be used.
    std::ofstream(folder.Path() / "file") << "x";
    const GameRun notAFolder = RunGame(folder, "--data-dir " + Quoted((folder.Path() / "file").string()) + " --content " +
                                   Quoted(STORIES_CONTENT_DIR));
    EXPECT_EQ(notAFolder.exitCode, 1);
    EXPECT_NE(notAFolder.errors.find("cannot use the data folder"), std::string::npos) << notAFolder.errors;

    // A record store that is not one: refused, and its bytes stay as they were.
    std::filesystem::create_directories(data);
    const auto storeFile = data / "store.sqlite3";
    const std::string garbage = "this is not a store, and it must survive the run\n";
    std::ofstream(storeFile) << garbage;
    const GameRun corrupt = RunGame(folder, Common(folder));
    EXPECT_EQ(corrupt.exitCode, 1) << corrupt.errors;
    EXPECT_NE(corrupt.errors.find("cannot open the record store"), std::string::npos) << corrupt.errors;
    std::ifstream kept(storeFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
}

namespace {

// The locale the game is started with, put back afterwards (the game is a child of this process).
class GameLocale {
public:
    explicit GameLocale(const char* lang) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", lang, 1);
    }
    ~GameLocale() {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }
    GameLocale(const GameLocale&) = delete;
    GameLocale& operator=(const GameLocale&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

std::string DataAndContent(const TempFolder& folder) {
    return "--data-dir " + Quoted((folder.Path() / "data").string()) + " --content " + Quoted(STORIES_CONTENT_DIR);
}

} // namespace

TEST(GameTest, TheGameSpeaksTheDevicesLanguageAndKeepsTheLanguageThePlayerSwitchesTo) {
    TempFolder folder;
    GameLocale russian("ru_RU.UTF-8");
    const auto first = WriteScript(folder, "first.txt", "1\nwait 30\n1\nwait 300\nlanguage\nwait 5\nquit\n");
    const GameRun played = RunGame(folder, DataAndContent(folder) + " --script " + Quoted(first));
    ASSERT_EQ(played.exitCode, 0) << played.output << played.errors;
    const std::string& out = played.output;
    EXPECT_NE(out.find("text: Истории"), std::string::npos) << out;
    const auto line = out.find("text: Доброе утро, соня.\ntext: Анна");
    ASSERT_NE(line, std::string::npos) << out;
    // The language key: the line on screen is shown again, with its speaker's name, in English.
    EXPECT_NE(out.find("> language\ntext: Morning, sleepyhead.\ntext: Anna", line), std::string::npos) << out;

    // The next run starts in the language chosen last, although the device still says Russian.
    const auto quit = WriteScript(folder, "quit.txt", "quit\n");
    const GameRun next = RunGame(folder, DataAndContent(folder) + " --script " + Quoted(quit));
    ASSERT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_NE(next.output.find("text: Stories"), std::string::npos) << next.output;

    // --language is for its run only: the choice kept on the device stays.
    const GameRun asked = RunGame(folder, DataAndContent(folder) + " --language Russian --script " + Quoted(quit));
    ASSERT_EQ(asked.exitCode, 0) << asked.errors;
    EXPECT_NE(asked.output.find("text: Истории"), std::string::npos) << asked.output;
    std::ifstream kept(folder.Path() / "data" / "device-store.json");
    const std::string store(std::istreambuf_iterator<char>(kept), {});
    EXPECT_NE(store.find("\"CurrentLanguage\": \"English\""), std::string::npos) << store;
    EXPECT_NE(store.find("\"CurrentStoryID\": \"QY_Cover\""), std::string::npos) << store;
}
