#include <gtest/gtest.h>

#include <string>

#include "app/game/GameRun.h"

using namespace game_run;

// Episode 2's outfit carousel in the terminal: the coat is paged to and selected, then swiped at
// while the carousel closes. The carousel stays on the coat it was paid for, and only its price
// is taken.
TEST(PayPlaythroughTest, TheCarouselStaysOnTheOptionPaidForWhileItCloses) {
    TempFolder folder;
    const GameRun first = RunGame(folder, Common(folder) + " --auto first --until episode-end");
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;

    // Into episode 2: the card, Play ([2]), the title card, the rain and the first line, the
    // heroine's name typed into field [1] and confirmed ([2]: the panel covers the overlay's buttons),
    // then eight lines up to the carousel.
    std::string script = "1\nwait 30\n2\nwait 300\ntap\nwait 60\n\nwait 90\n\nwait 90\n1 Robin\nwait 10\n2\nwait 90\n";
    for (int line = 0; line < 8; ++line) script += "\nwait 90\n";
    script += "wait 60\n3\nwait 30\n1\nwait 10\nright\nwait 20\nright\nwait 200\nquit\n";
    const GameRun second =
        RunGame(folder, Common(folder) + " --script " + Quoted(WriteScript(folder, "s.txt", script)));
    ASSERT_EQ(second.exitCode, 0) << second.output << second.errors;
    const std::string& out = second.output;
    const auto coat = out.find("> pressed [3] Right\n");
    ASSERT_NE(coat, std::string::npos) << out;
    EXPECT_NE(out.find("text: Coat\ntext: 15\n", coat), std::string::npos) << out;
    const auto selected = out.find("> pressed [1] Select\ntext: 37\n", coat);
    ASSERT_NE(selected, std::string::npos) << "52 coins, less 15 for the coat\n" << out;
    const auto swiped = out.find("> right\n", selected);
    ASSERT_NE(swiped, std::string::npos) << out;
    const auto closed = out.find("closed Hero\n", swiped);
    ASSERT_NE(closed, std::string::npos) << out;
    const std::string closing = out.substr(selected, closed - selected);
    EXPECT_EQ(closing.find("text: Gown"), std::string::npos) << closing;
    EXPECT_EQ(closing.find("text: Dress"), std::string::npos) << closing;
    EXPECT_NE(out.find("text: The kettle whistles again, like the first morning.", closed), std::string::npos) << out;

    const GameRun third =
        RunGame(folder, Common(folder) + " --script " + Quoted(WriteScript(folder, "q.txt", "quit\n")));
    EXPECT_NE(third.output.find("Coins: 37\n"), std::string::npos) << third.output;
}

// The gown (25 coins, "Love" + 3) is selected and the game quits while the carousel closes. The
// resume goes on where the gown leads: the carousel does not come back and its effect counts once.
TEST(PayPlaythroughTest, AQuitWhileTheCarouselClosesResumesPastItWithTheEffectOnce) {
    TempFolder folder;
    const GameRun first = RunGame(folder, Common(folder) + " --auto first --until episode-end");
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;

    std::string script = "1\nwait 30\n2\nwait 300\ntap\nwait 60\n\nwait 90\n\nwait 90\n1 Robin\nwait 10\n2\nwait 90\n";
    for (int line = 0; line < 8; ++line) script += "\nwait 90\n";
    script += "wait 60\n3\nwait 30\n3\nwait 30\n1\nwait 10\nquit\n";
    const GameRun second =
        RunGame(folder, Common(folder) + " --script " + Quoted(WriteScript(folder, "s.txt", script)));
    ASSERT_EQ(second.exitCode, 0) << second.output << second.errors;
    ASSERT_NE(second.output.find("text: Evening gown\ntext: 25\n"), std::string::npos) << second.output;
    ASSERT_NE(second.output.find(
                  "> pressed [1] Select\nopened Stat(Clone)\npicture: heart\ntext: +3\ntext: Love\ntext: 27\n"),
              std::string::npos)
        << second.output;

    // The walk ("Love" + 4) is the last option of the evening's menu.
    const GameRun third = RunGame(folder, Common(folder) + " --auto 3,3 --until episode-end");
    ASSERT_EQ(third.exitCode, 0) << third.output << third.errors;
    EXPECT_EQ(third.output.find("text: Evening gown"), std::string::npos) << third.output;
    EXPECT_NE(third.output.find("text: Love\ntext: +7\n"), std::string::npos) << third.output;
}
