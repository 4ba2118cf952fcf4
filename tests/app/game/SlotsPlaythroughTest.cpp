#include <gtest/gtest.h>

#include <string>

#include "app/game/GameRun.h"

using namespace game_run;

namespace {

// The text of the last line a run read, from its stop line.
std::string LastLine(const GameRun& run) {
    const std::string mark = "say lines shown and read, the last: ";
    const auto at = run.output.rfind(mark);
    if (at == std::string::npos) return {};
    const auto start = at + mark.size();
    return run.output.substr(start, run.output.find('\n', start) - start);
}

} // namespace

// Each save slot is its own playthrough: a slot bought and played keeps its own line, and the
// first slot, selected again, resumes at its own.
TEST(SlotsPlaythrough, ABoughtSlotPlaysOnItsOwnAndEachSlotResumesAtItsOwnLine) {
    TempFolder folder;
    const std::string common = Common(folder) + " --auto first";

    const GameRun first = RunGame(folder, common + " --lines 3");
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;
    ASSERT_EQ(LastLine(first), "The kettle whistles in the kitchen.") << first.output;

    // Slot 2 costs 50 coins, all the new record holds; it starts the episode afresh.
    const GameRun bought = RunGame(folder, common + " --slot 2 --lines 1");
    ASSERT_EQ(bought.exitCode, 0) << bought.output << bought.errors;
    const std::string& out = bought.output;
    EXPECT_NE(out.find("> buying save slot 2 for 50 coins"), std::string::npos) << out;
    EXPECT_NE(out.find("> pressed 50(coin): save slot 2"), std::string::npos) << out;
    EXPECT_NE(out.find("> pressed Play: episode 1"), std::string::npos) << out;
    EXPECT_EQ(LastLine(bought), "Morning, sleepyhead.") << "a fresh playthrough\n" << out;

    // Back to slot 1: it goes on after its third line; slot 2 after its first.
    const GameRun back = RunGame(folder, common + " --slot 1 --lines 1");
    ASSERT_EQ(back.exitCode, 0) << back.output << back.errors;
    EXPECT_EQ(back.output.find("> buying"), std::string::npos) << back.output;
    EXPECT_EQ(LastLine(back), "Coffee first. Then the truth.") << back.output;

    const GameRun again = RunGame(folder, common + " --slot 2 --lines 1");
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    EXPECT_EQ(again.output.find("> buying"), std::string::npos) << "bought once, open since\n" << again.output;
    EXPECT_NE(again.output.find("text: 0\n"), std::string::npos) << "no coins left after the purchase";
    EXPECT_EQ(LastLine(again), "You slept through the alarm again.") << again.output;
}

// The terminal shows each slot's name, episode and price and takes a typed name, kept without
// its markup; a slot the coins do not pay for says so instead of leaving the screen as it was.
TEST(SlotsPlaythrough, TheTerminalShowsTheSlotsAndTakesATypedName) {
    TempFolder folder;
    const std::string script = WriteScript(folder, "slots.txt",
                                           "1\nwait 40\n5\nwait 40\n2 <color=red>Anna</color>\nwait 5\n"
                                           "5\nwait 30\nquit\n");
    const GameRun run = RunGame(folder, Common(folder) + " --script " + Quoted(script));
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    EXPECT_NE(out.find("buttons: [1] Close | [2] Name | [3] Selected | [4] 50(coin) | [5] 100(coin)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("input: Name: \"Slot 1\""), std::string::npos) << out;
    EXPECT_NE(out.find("text: Episode 1"), std::string::npos) << out;
    EXPECT_NE(out.find("input: Name: \"Anna\""), std::string::npos) << out;
    EXPECT_NE(out.find("text: This feature is coming soon."), std::string::npos) << "100 coins, 50 held\n" << out;

    // The name was kept with the record's save on quit.
    const std::string again = WriteScript(folder, "again.txt", "1\nwait 40\n5\nwait 40\nquit\n");
    const GameRun next = RunGame(folder, Common(folder) + " --script " + Quoted(again));
    EXPECT_NE(next.output.find("input: Name: \"Anna\""), std::string::npos) << next.output;
}

TEST(SlotsPlaythrough, ASlotOptionIsCheckedAndASlotTheRunCannotHaveStopsIt) {
    TempFolder folder;
    for (const char* arguments : {" --auto first --slot 0", " --auto first --slot x", " --slot 2"}) {
        SCOPED_TRACE(arguments);
        const GameRun run = RunGame(folder, Common(folder) + arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output << run.errors;
        EXPECT_NE(run.errors.find("--slot"), std::string::npos) << run.errors;
    }
    // A slot the story does not have stops the run with what it waited for.
    const GameRun missing = RunGame(folder, Common(folder) + " --auto first --slot 4 --lines 1");
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("! stuck: the story has no save slot 4 (3 slots)"), std::string::npos)
        << missing.output;
    const GameRun dear = RunGame(folder, Common(folder) + " --auto first --slot 3 --lines 1");
    EXPECT_EQ(dear.exitCode, 1) << dear.output;
    EXPECT_NE(dear.output.find("! stuck: save slot 3 is locked and 50 coins do not pay its 100 coins"),
              std::string::npos)
        << dear.output;
}
