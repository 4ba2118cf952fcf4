/*
 * Plays the built game as a child process and checks, from its printed transcript, what rewarded
 * videos pay and which ad options are refused. The runs of a test share one TempFolder, so the
 * coins and the cooldown that one run stores are where the next begins, and the order of the runs
 * matters. Many searches start at the previous match, which checks the order of events as well as
 * their presence.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/game/GameRun.h"

using namespace game_run;

namespace {

// The search resumes one character after each match, so overlapping matches count: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

} // namespace

// Two videos from the overlay's button in episode 1 (50 coins, +2 each), then the autopilot plays on
// to the summary and takes its offer (+2 for the episode, +2 for the video). The next run starts
// with the coins and the overlay's button still cooling down from the second video.
TEST(AdsPlaythroughTest, OneVideoFromEachPlacePaysAndTheCooldownOutlivesARestart) {
    TempFolder folder;
    const auto overlay =
        WriteScript(folder, "overlay.txt", "1\nwait 30\n2\nwait 300\n8\nwait 300\n8\nwait 300\nquit\n");
    const GameRun first = RunGame(folder, Common(folder) + " --script " + Quoted(overlay));
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;
    const auto pressed = first.output.find("> pressed [8] Watch a video: +2\nopened RewardedVideo");
    ASSERT_NE(pressed, std::string::npos) << first.output;
    EXPECT_EQ(Count(first.output, "text: playing an ad\n"), 2u) << first.output;
    // Starting from 50 coins, the first video gives 52 and the second 54. Searching for 54 from
    // the position of 52 shows that the two payments came one after the other.
    const auto paid = first.output.find("text: 52\n", pressed);
    ASSERT_NE(paid, std::string::npos) << first.output;
    const auto second = first.output.find("text: 54\n", paid);
    ASSERT_NE(second, std::string::npos) << first.output;
    EXPECT_NE(first.output.find("text: 00:59:59\n", second), std::string::npos) << "the cooldown starts\n"
                                                                                << first.output;

    const GameRun offered = RunGame(folder, Common(folder) + " --auto first --until episode-end --watch-ads");
    ASSERT_EQ(offered.exitCode, 0) << offered.output << offered.errors;
    const auto offer = offered.output.find("> takes the rewarded-video offer\n> pressed Watch a video for 2 coins\n");
    ASSERT_NE(offer, std::string::npos) << offered.output;
    EXPECT_NE(offered.output.find("text: playing an ad\n", offer), std::string::npos) << offered.output;
    // The run begins with the 54 coins saved by the first one: 54 + 2 for the episode + 2 for the
    // video = 58.
    EXPECT_NE(offered.output.find("> the rewarded video was watched: 58 coins now\n", offer), std::string::npos)
        << offered.output;

    const auto look = WriteScript(folder, "look.txt", "1\nwait 30\n2\nwait 300\ntap\nwait 60\nlook\nquit\n");
    const GameRun third = RunGame(folder, Common(folder) + " --script " + Quoted(look));
    ASSERT_EQ(third.exitCode, 0) << third.output << third.errors;
    EXPECT_NE(third.output.find("Coins: 58\n"), std::string::npos) << third.output;
    // The match stops before the seconds, because the cooldown goes on running between the two
    // runs.
    EXPECT_NE(third.output.find("  [-] Next video in\n  00:59:"), std::string::npos) << third.output;
}

// A video closed early pays nothing and says so; the run goes on, and the coins stay as they were.
TEST(AdsPlaythroughTest, ASkippedVideoPaysNothing) {
    TempFolder folder;
    const GameRun run = RunGame(folder, Common(folder) + " --ads skipped --auto first --until episode-end --watch-ads");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    // Shows that a video did start, so the missing payment comes from closing it and not from an
    // offer that was passed over.
    EXPECT_NE(run.output.find("text: playing an ad\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("> the rewarded video paid nothing: The video was closed before its end, so no "
                              "coins this time.\n"),
              std::string::npos)
        << run.output;
    const GameRun after =
        RunGame(folder, Common(folder) + " --script " + Quoted(WriteScript(folder, "q.txt", "quit\n")));
    // A new run reads the coins back from the store: 50 + 2 = 52, where a paid video would have
    // made it 54.
    EXPECT_NE(after.output.find("Coins: 52\n"), std::string::npos) << "the episode's 2 only\n" << after.output;
}

TEST(AdsPlaythroughTest, AdOptionsAreCheckedBeforeAnythingStarts) {
    TempFolder folder;
    // The three cases are a value outside the list, a value left out (the option comes last on the
    // command line, so nothing follows it) and an option without the one it depends on.
    for (const auto& [arguments, message] :
         {std::pair{"--ads sometimes", "--ads takes finished, skipped, failed or unavailable"},
          std::pair{"--ads", "--ads takes finished, skipped, failed or unavailable"},
          std::pair{"--watch-ads", "--watch-ads goes with --auto"}}) {
        const GameRun run = RunGame(folder, Common(folder) + " " + arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.errors.find(message), std::string::npos) << arguments << "\n" << run.errors;
    }
    // One check after the loop covers all three runs, since they share the folder.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data")) << "nothing was written";
}
