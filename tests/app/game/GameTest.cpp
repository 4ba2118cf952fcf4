/*
 * Drives the built game from outside, by script or by its autopilot, and judges it by its
 * transcript, its exit code and the files it leaves in the data folder. Runs that share a
 * TempFolder hand the saved record on, so later expectations rest on what earlier runs earned,
 * spent or chose. Positions found in the transcript serve as starting points for later searches,
 * which turns separate matches into a check of their order. For the language test, environment
 * variables are changed in this process, because the game inherits them when it is started.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game/GameRun.h"

using namespace game_run;

TEST(GameTest, AScriptedEpisodeIsSavedAtQuitAndResumesAtTheSameLine) {
    TempFolder folder;
    // Menu: the story card, then Play in its preview; the loading screen gets its frames, then the
    // say lines are tapped through.
    const auto first = WriteScript(folder, "first.txt",
                                   "# into the episode\n1\nwait 30\n2\nwait 300\n"
                                   "\nwait 60\ntap\nwait 60\n \nwait 60\nquit\n");
    // The script writes a tap in three ways: an empty line, the word tap, and a line holding one
    // space. From "Morning, sleepyhead." three taps lead past the alarm line and the kettle line
    // to "Coffee first. Then the truth.", so a form that did not count as a tap would leave the
    // run short of it.
    const GameRun played = RunGame(folder, Common(folder) + " --script " + Quoted(first));
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string& out = played.output;
    const auto opening = out.find("text: Morning, sleepyhead.");
    ASSERT_NE(opening, std::string::npos) << out;
    // The move and the new text are matched as one string, so the line has to come directly from
    // the tap and not from time passing.
    EXPECT_NE(out.find("> tap\ntext: You slept through the alarm again.", opening), std::string::npos) << out;
    const auto reached = out.find("text: Coffee first. Then the truth.", opening);
    ASSERT_NE(reached, std::string::npos) << out;
    // Guards the other direction: the three taps must not carry the story further than the line it
    // is to be saved at.
    EXPECT_EQ(out.find("text: Well? Are you coming?"), std::string::npos) << out;
    EXPECT_NE(out.find("> quit\nSaved; bye.", reached), std::string::npos) << out;

    // The same folder: the record is loaded, and the episode picks up at the line it was left on.
    const auto second = WriteScript(folder, "second.txt", "1\nwait 30\n2\nwait 300\nquit\n");
    const GameRun resumed = RunGame(folder, Common(folder) + " --script " + Quoted(second));
    ASSERT_EQ(resumed.exitCode, 0) << resumed.output;
    EXPECT_NE(resumed.output.find("Record: loaded from the store"), std::string::npos) << resumed.output;
    // The search starts where the dialog opens, so the saved line has to be shown in the dialog
    // itself.
    const auto line = resumed.output.find("opened SayDialog");
    ASSERT_NE(line, std::string::npos) << resumed.output;
    EXPECT_NE(resumed.output.find("text: Coffee first. Then the truth.", line), std::string::npos) << resumed.output;
    EXPECT_EQ(resumed.output.find("text: Morning, sleepyhead."), std::string::npos) << resumed.output;
}

TEST(GameTest, AnOpenDialogOrPanelTakesTheTapsInsteadOfTheStoryBeneath) {
    TempFolder folder;
    // Into the episode; the overlay's home button opens its panel over the first line, and its
    // settings button the "coming soon" dialog: a tap then changes nothing; Back and OK close them,
    // and the next tap moves the story on. The overlay's buttons keep [1] to [8] beneath them, and
    // what covers them numbers its own from [1].
    const auto script = WriteScript(folder, "dialog.txt",
                                    "1\nwait 30\n2\nwait 300\n1\nwait 30\n\nwait 60\n2\nwait 30\n"
                                    "2\nwait 30\n\nwait 60\n1\nwait 30\n\nwait 60\nquit\n");
    // The same key means different things as layers open and close. After entering the episode, 1
    // opens the home panel, the empty line taps on it, and 2 is its Back; the next 2 is then the
    // overlay's settings button, the empty line taps on the dialog, 1 is its OK, and the last
    // empty line reaches the story.
    const GameRun run = RunGame(folder, Common(folder) + " --script " + Quoted(script));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;
    // If the opening line is missing, the inner search yields npos, the outer one then finds
    // nothing either, and the assertion below catches both cases.
    const auto panel = out.find("opened HomePanel", out.find("text: Morning, sleepyhead."));
    ASSERT_NE(panel, std::string::npos) << out;
    EXPECT_NE(out.find("> pressed [2] Back", panel), std::string::npos) << out;
    const auto dialog = out.find("text: This feature is coming soon.", panel);
    ASSERT_NE(dialog, std::string::npos) << out;
    const auto closed = out.find("> pressed [1] OK", dialog);
    ASSERT_NE(closed, std::string::npos) << out;
    // The first match in the whole transcript is compared with the first match after the dialog
    // closed. Equal positions mean the line did not appear earlier; they would also be equal if it
    // did not appear at all, which is why the next check is needed.
    EXPECT_EQ(out.find("text: You slept through the alarm again."),
              out.find("text: You slept through the alarm again.", closed))
        << "the tap on the dialog left the line as it was\n"
        << out;
    EXPECT_NE(out.find("text: You slept through the alarm again.", closed), std::string::npos) << out;
}

// Four runs on one folder carry a story from its start to its end. Coins go from 50 to 42 after
// episode 1 (less 10, plus 2) and to 44 after episode 2, while energy falls by one at each
// episode's start, so the figures expected from a later run depend on the ones before it.
TEST(GameTest, AnUnattendedStoryIsLeftMidEpisodeResumedFinishedAndItsForkShowsInTheNext) {
    TempFolder folder;
    // Episode 1 to its middle: three lines read, then the run leaves as quit does.
    const GameRun first = RunGame(folder, Common(folder) + " --auto 2 --lines 3");
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;
    const std::string& one = first.output;
    EXPECT_NE(one.find("Autopilot: strategy 2 (then the first option); seed 1 (the default); stops at 3 say lines\n"),
              std::string::npos)
        << one;
    const auto opening = one.find("text: Morning, sleepyhead.");
    ASSERT_NE(opening, std::string::npos) << one;
    const auto kettle = one.find("text: The kettle whistles in the kitchen.", opening);
    ASSERT_NE(kettle, std::string::npos) << one;
    // The last line is tapped as read before the run stops, so the saved place is already the line
    // after it, although that line is not shown in this run.
    EXPECT_NE(one.find("> tap (line 3)\n> stopped: 3 say lines shown and read, the last: The kettle whistles in the "
                       "kitchen.\nSaved; bye.\n",
                       kettle),
              std::string::npos)
        << one;
    EXPECT_EQ(one.find("Coffee first"), std::string::npos) << "nothing after the third line was shown\n" << one;

    // The same folder: the record is loaded and the episode resumes at the saved line, the one after
    // the last line read; the list's one entry takes the paid option; the run ends on the summary.
    const GameRun second = RunGame(folder, Common(folder) + " --auto 2 --until episode-end");
    ASSERT_EQ(second.exitCode, 0) << second.output << second.errors;
    const std::string& two = second.output;
    EXPECT_NE(two.find("Record: loaded from the store"), std::string::npos) << two;
    const auto dialog = two.find("opened SayDialog");
    ASSERT_NE(dialog, std::string::npos) << two;
    // Equal positions mean that no other text came between the dialog opening and the saved line.
    EXPECT_EQ(two.find("text: ", dialog), two.find("text: Coffee first. Then the truth.\n", dialog))
        << "the first line shown is the saved one\n"
        << two;
    EXPECT_EQ(two.find("text: Morning, sleepyhead."), std::string::npos) << "resumed, not restarted\n" << two;
    EXPECT_EQ(two.find("text: The kettle whistles"), std::string::npos) << two;
    const auto chose = two.find("> chose 2 of 2: ");
    ASSERT_NE(chose, std::string::npos) << two;
    // Cuts out the rest of the line that reports the choice. It holds at least the 16 characters
    // just matched, so taking its last 10 below cannot reach before its start; "(10 coins)" is
    // exactly 10 characters long.
    const std::string choice = two.substr(chose, two.find('\n', chose) - chose);
    EXPECT_EQ(choice.substr(choice.size() - 10), "(10 coins)") << "the paid option: " << choice;
    const auto summary = two.find("text: Love\ntext: +5\n", chose);
    ASSERT_NE(summary, std::string::npos) << "the summary shows the aliased variable\n" << two;
    const auto coins = two.find("text: Coins\ntext: +2\n", summary);
    ASSERT_NE(coins, std::string::npos) << two;
    EXPECT_NE(two.find("> stopped: the episode's end is shown (QY_Cover progress 1)\nSaved; bye.\n", coins),
              std::string::npos)
        << two;

    // Played on without a stop point: episode 2 follows from the menu, the fork of episode 1 takes
    // effect, and the run ends where the story does.
    const GameRun third = RunGame(folder, Common(folder) + " --auto first");
    ASSERT_EQ(third.exitCode, 0) << third.output << third.errors;
    const std::string& three = third.output;
    EXPECT_NE(three.find("Coins: 42\n"), std::string::npos) << "50, less 10 for the option, and 2 for the episode\n"
                                                            << three;
    EXPECT_NE(three.find("Energy: 1\n"), std::string::npos) << "episode 1 started once; its resume spent nothing\n"
                                                            << three;
    const auto play = three.find(": episode 2 (QY_Cover progress 1)\n");
    ASSERT_NE(play, std::string::npos) << three;
    // Episode 2 opens with a title card that waits for a tap. The searches that follow start
    // there, so they look at this episode's own lines.
    const auto card = three.find("> tap (title card)\n", play);
    ASSERT_NE(card, std::string::npos) << three;
    EXPECT_NE(three.find("text: Last time you followed me into the rain. I remember.", card), std::string::npos)
        << "episode 1's fork takes effect\n"
        << three;
    // This line belongs to the other branch of the fork, so its absence shows that the two
    // branches did not both play.
    EXPECT_EQ(three.find("text: Anna says you stayed home with her last week."), std::string::npos) << three;
    const auto end = three.find("text: Coins\ntext: +2\n", card);
    ASSERT_NE(end, std::string::npos) << three;
    EXPECT_NE(three.find("> stopped: the story has no further episode to play (QY_Cover: 2 of 2 released episodes "
                         "finished)\nSaved; bye.\n",
                         end),
              std::string::npos)
        << three;

    // A later run finds the coins of both episodes saved, their energy spent, and nothing left to play.
    const GameRun fourth = RunGame(folder, Common(folder) + " --auto cheapest --seed 7");
    // With no episode left to play, the autopilot still ends normally. It starts from 42 + 2 = 44
    // coins and 1 - 1 = 0 energy.
    EXPECT_EQ(fourth.exitCode, 0) << fourth.output << fourth.errors;
    EXPECT_NE(fourth.output.find("Coins: 44\n"), std::string::npos) << fourth.output;
    EXPECT_NE(fourth.output.find("Energy: 0\n"), std::string::npos) << "each episode's start took a point\n"
                                                                    << fourth.output;
    EXPECT_NE(fourth.output.find("Autopilot: strategy cheapest; seed 7; stops at the story's end\n"), std::string::npos)
        << fourth.output;
    // Without a tap in the transcript, no say line or title card was played through.
    EXPECT_EQ(fourth.output.find("> tap"), std::string::npos) << fourth.output;
}

TEST(GameTest, APlainRunLogsToGameLogAndKeepsTheErrorOutputForThePlayer) {
    TempFolder folder;
    // No script is given and RunGame connects standard input to /dev/null, so the run ends by
    // itself after start-up.
    const GameRun run = RunGame(folder, Common(folder));
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("Start-up done; the scene menuNew is loaded."), std::string::npos) << run.output;
    for (const char* level : {"[Debug]", "[Info]", "[Warning]", "[Error]"})
        EXPECT_EQ(run.errors.find(level), std::string::npos) << level << "\n" << run.errors;
    // The log is read once RunGame has returned, when the game's process has ended and its output
    // is written.
    std::ifstream file(folder.Path() / "data" / "game.log");
    const std::string log(std::istreambuf_iterator<char>(file), {});
    // Asking for a warning in the log gives the check above its meaning: messages were produced,
    // and they went to the file instead of the error output.
    EXPECT_NE(log.find("[Warning] "), std::string::npos) << log;
    EXPECT_NE(log.find("[Info] "), std::string::npos) << log;
}

// Two exit codes are told apart: 2 when the command line is refused, including a script that
// cannot be read or a language the content lacks, and 1 when the arguments are accepted but the
// content, the data folder or the record store cannot be used.
TEST(GameTest, BadInputIsRefusedClearlyAndLeavesTheDataFolderAlone) {
    TempFolder folder;
    // TempFolder does not make this subfolder, so its existence shows that a run got as far as
    // writing. The argument cases come first because they rely on it being absent.
    const auto data = folder.Path() / "data";

    const GameRun unknown = RunGame(folder, Common(folder) + " --fly");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.errors.find("unknown argument --fly"), std::string::npos) << unknown.errors;
    EXPECT_FALSE(std::filesystem::exists(data)); // nothing was started

    // Common already passes --language English, so this also shows that the later of two
    // --language options is the one that counts.
    const GameRun noLanguage = RunGame(folder, Common(folder) + " --language Klingon");
    EXPECT_EQ(noLanguage.exitCode, 2);
    EXPECT_NE(noLanguage.errors.find("the content has no language Klingon (it has Russian, English)"),
              std::string::npos)
        << noLanguage.errors;
    EXPECT_FALSE(std::filesystem::exists(data)) << "refused before anything was written";
    // The quotes are for the shell: they hand the game an empty argument, where leaving them out
    // would give the option no value at all.
    const GameRun emptyLanguage = RunGame(folder, Common(folder) + " --language ''");
    EXPECT_EQ(emptyLanguage.exitCode, 2);
    EXPECT_NE(emptyLanguage.errors.find("--language needs a language name"), std::string::npos) << emptyLanguage.errors;

    // The unattended player's options: each refusal names what is wrong, before anything starts.
    const std::string script = Quoted((folder.Path() / "none.txt").string());
    // Rows sit at the edges of what is accepted: option positions count from 1, so 0 is refused; a
    // seed may go up to 4294967295, the largest 32-bit unsigned value, so -1 and 4294967296 lie
    // just outside on either side. The script named here does not exist, yet the message is about
    // the clash of options, so that clash has to be found before the script is read.
    const struct {
        std::string arguments, message;
    } refused[] = {
        {"--auto", "--auto needs a strategy"},
        {"--auto random", "--auto: unknown strategy \"random\" (first, cheapest, or option positions such as 2,1,3)"},
        {"--auto 2,0,1", "--auto: the strategy \"2,0,1\" holds \"0\", which is no option position"},
        {"--auto first --lines 0", "--lines takes a whole number of say lines, 1 or more"},
        {"--auto first --lines x", "--lines takes a whole number of say lines, 1 or more"},
        {"--auto first --lines", "--lines takes a whole number of say lines, 1 or more"},
        {"--lines 3", "--lines goes with --auto"},
        {"--seed x", "--seed takes a whole number from 0 to 4294967295"},
        {"--seed -1", "--seed takes a whole number from 0 to 4294967295"},
        {"--seed 4294967296", "--seed takes a whole number from 0 to 4294967295"},
        {"--auto first --script " + script, "--auto plays by itself: it goes with neither --script nor --play"},
        {"--script " + script + " --auto cheapest", "--auto plays by itself"},
        {"--play --auto first", "--auto plays by itself"},
        {"--until episode-end", "--until goes with --script or --auto"},
    };
    for (const auto& c : refused) {
        const GameRun run = RunGame(folder, Common(folder) + " " + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        // The message is searched for as a part of the error output, so a row may give just the
        // beginning of a long message.
        EXPECT_NE(run.errors.find("stories-game: " + c.message), std::string::npos) << c.arguments << "\n"
                                                                                    << run.errors;
        EXPECT_NE(run.errors.find("usage: stories-game"), std::string::npos) << c.arguments;
        // Checked inside the loop so that a failure names the arguments that caused it; once the
        // folder exists, the rows after it would fail too.
        EXPECT_FALSE(std::filesystem::exists(data)) << c.arguments << ": nothing was started";
    }

    // Alone, --script is a valid option, so this run gets past the option checks and fails on
    // reading the file.
    const GameRun noScript = RunGame(folder, Common(folder) + " --script " + script);
    EXPECT_EQ(noScript.exitCode, 2);
    EXPECT_NE(noScript.errors.find("cannot read the script"), std::string::npos) << noScript.errors;

    // The arguments are written out here because Common would name the real content folder.
    const GameRun noContent = RunGame(folder, "--data-dir " + Quoted(data.string()) + " --content " +
                                                  Quoted((folder.Path() / "nowhere").string()));
    EXPECT_EQ(noContent.exitCode, 1);
    EXPECT_NE(noContent.errors.find("no content folder"), std::string::npos) << noContent.errors;

    // A content folder without the game's content: the first scene cannot come in.
    std::filesystem::create_directories(folder.Path() / "empty");
    const GameRun emptyContent = RunGame(folder, "--data-dir " + Quoted(data.string()) + " --content " +
                                                     Quoted((folder.Path() / "empty").string()));
    EXPECT_EQ(emptyContent.exitCode, 1);
    // This failure is reported in the transcript on standard output, unlike the neighbouring
    // cases, whose messages are on the error output.
    EXPECT_NE(emptyContent.output.find("Start-up failed: the scene menuNew could not be loaded"), std::string::npos)
        << emptyContent.output;
    // Clears whatever the failed start left, so that the store case below builds its own data
    // folder. Removing a path that does not exist is no error.
    std::filesystem::remove_all(data);

    // A data folder that is a file cannot be used.
    std::ofstream(folder.Path() / "file") << "x";
    const GameRun notAFolder = RunGame(folder, "--data-dir " + Quoted((folder.Path() / "file").string()) +
                                                   " --content " + Quoted(STORIES_CONTENT_DIR));
    EXPECT_EQ(notAFolder.exitCode, 1);
    EXPECT_NE(notAFolder.errors.find("cannot use the data folder"), std::string::npos) << notAFolder.errors;

    // A record store that is not one: refused, and its bytes stay as they were.
    std::filesystem::create_directories(data);
    const auto storeFile = data / "store.sqlite3";
    const std::string garbage = "this is not a store, and it must survive the run\n";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the game starts.
    std::ofstream(storeFile) << garbage;
    const GameRun corrupt = RunGame(folder, Common(folder));
    EXPECT_EQ(corrupt.exitCode, 1) << corrupt.errors;
    EXPECT_NE(corrupt.errors.find("cannot open the record store"), std::string::npos) << corrupt.errors;
    std::ifstream kept(storeFile);
    // Comparing the whole content catches a truncated or replaced file as well as one with
    // something appended.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
}

namespace {

// The locale the game is started with, put back afterwards (the game is a child of this process).
class GameLocale {
public:
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are removed for `lang` to have
    // effect. The old values are copied into strings first, because the pointers from getenv need
    // not stay valid once the environment changes.
    explicit GameLocale(const char* lang) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", lang, 1);
    }
    // All three names are cleared before the saved ones are set again, so a variable that was
    // unset before ends up unset. If just LANG had been set, `saved_` holds one pair, and LC_ALL
    // and LC_MESSAGES stay absent.
    ~GameLocale() {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }
    // A copy would restore the environment a second time, possibly while another object still
    // needs its own setting.
    GameLocale(const GameLocale&) = delete;
    GameLocale& operator=(const GameLocale&) = delete;

private:
    // Holds the variables that were set at construction; a name missing here means it was unset,
    // which differs from being empty.
    std::vector<std::pair<std::string, std::string>> saved_;
};

// The same folders as Common, but without --language, which would override both the device's
// language and the player's choice.
std::string DataAndContent(const TempFolder& folder) {
    return "--data-dir " + Quoted((folder.Path() / "data").string()) + " --content " + Quoted(STORIES_CONTENT_DIR);
}

} // namespace

TEST(GameTest, TheGameSpeaksTheDevicesLanguageAndKeepsTheLanguageThePlayerSwitchesTo) {
    TempFolder folder;
    // Lives until the test ends, so all the runs below start on a Russian device.
    GameLocale russian("ru_RU.UTF-8");
    const auto first = WriteScript(folder, "first.txt", "1\nwait 30\n2\nwait 300\nlanguage\nwait 5\nquit\n");
    const GameRun played = RunGame(folder, DataAndContent(folder) + " --script " + Quoted(first));
    ASSERT_EQ(played.exitCode, 0) << played.output << played.errors;
    const std::string& out = played.output;
    EXPECT_NE(out.find("text: Истории"), std::string::npos) << out;
    // The speaker's name is matched together with the line, so both have to be in Russian before
    // the switch.
    const auto line = out.find("text: Доброе утро, соня.\ntext: Анна");
    ASSERT_NE(line, std::string::npos) << out;
    // The language key: the line on screen is shown again, with its speaker's name, in English.
    EXPECT_NE(out.find("> language\ntext: Morning, sleepyhead.\ntext: Anna", line), std::string::npos) << out;

    // The next run starts in the language chosen last, although the device still says Russian.
    const auto quit = WriteScript(folder, "quit.txt", "quit\n");
    const GameRun next = RunGame(folder, DataAndContent(folder) + " --script " + Quoted(quit));
    ASSERT_EQ(next.exitCode, 0) << next.errors;
    // This title can come just from the stored choice, as neither the arguments nor the
    // environment ask for English.
    EXPECT_NE(next.output.find("text: Stories"), std::string::npos) << next.output;

    // --language is for its run only: the choice kept on the device stays.
    const GameRun asked = RunGame(folder, DataAndContent(folder) + " --language Russian --script " + Quoted(quit));
    ASSERT_EQ(asked.exitCode, 0) << asked.errors;
    EXPECT_NE(asked.output.find("text: Истории"), std::string::npos) << asked.output;
    // Read after the run that asked for Russian: "English" still being stored shows that the
    // option did not overwrite the player's choice.
    std::ifstream kept(folder.Path() / "data" / "device-store.json");
    const std::string store(std::istreambuf_iterator<char>(kept), {});
    EXPECT_NE(store.find("\"CurrentLanguage\": \"English\""), std::string::npos) << store;
    EXPECT_NE(store.find("\"CurrentStoryID\": \"QY_Cover\""), std::string::npos) << store;
}
