#include <gtest/gtest.h>

#include <string>

#include "app/game/GameRun.h"

using namespace game_run;

// Episode 1 dresses Anna before its last line. The terminal shows the panel's tabs, the item on
// show with its price and the price on the submit button; the coat bought there is paid once, and
// after a quit the resumed episode shows her in it with the coins it left.
TEST(LookPanelPlaythroughTest, TheCoatBoughtInTheLookPanelIsPaidOnceAndWornAfterAResume) {
    TempFolder folder;
    const GameRun first = RunGame(folder, Common(folder) + " --auto first --lines 4");
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;

    // The saved fourth line again, then the panel: the cloth tab, the next cloth, submit (twice).
    const std::string script = "1\nwait 30\n2\nwait 300\ntap\nwait 150\n3\nwait 20\n6\nwait 20\n5\nwait 5\n5\n"
                               "wait 200\nquit\n";
    const GameRun second =
        RunGame(folder, Common(folder) + " --script " + Quoted(WriteScript(folder, "s.txt", script)));
    ASSERT_EQ(second.exitCode, 0) << second.output << second.errors;
    const std::string& out = second.output;
    const auto panel = out.find("opened LookPanel\n");
    ASSERT_NE(panel, std::string::npos) << out;
    EXPECT_NE(out.find("text: Base\nbuttons: [1] Body type | [2] Hair | [3] Cloth | [4] Left | [5] Select | "
                       "[6] Right\n",
                       panel),
              std::string::npos)
        << "it opens on the body type worn, which costs nothing\n"
        << out;
    const auto coat = out.find("text: Coat\ntext: 15  (coin)\nbuttons: [1] Body type | [2] Hair | [3] Cloth | "
                               "[4] Left | [5] Select 15(coin) | [6] Right\n",
                               panel);
    ASSERT_NE(coat, std::string::npos) << out;
    const auto paid = out.find("> pressed [5] Select 15(coin)\ntext: 35\n", coat);
    ASSERT_NE(paid, std::string::npos) << "50 coins, less 15\n" << out;
    EXPECT_NE(out.find("! there is no [5]", paid), std::string::npos) << "the submit button cannot be pressed again\n"
                                                                      << out;
    const auto line = out.find("text: Well? Are you coming?\ntext: Anna\npicture: body_base\npicture: coat\n", paid);
    EXPECT_NE(line, std::string::npos) << "the story goes on in the coat\n" << out;

    const GameRun third = RunGame(folder, Common(folder) + " --auto first --until episode-end");
    ASSERT_EQ(third.exitCode, 0) << third.output << third.errors;
    EXPECT_NE(third.output.find("Coins: 35\n"), std::string::npos) << third.output;
    const auto portrait = third.output.find("opened Portrait\npicture: body_base\npicture: coat\n");
    ASSERT_NE(portrait, std::string::npos) << "the look was saved with the coins\n" << third.output;
    EXPECT_NE(third.output.find("text: Well? Are you coming?", portrait), std::string::npos) << third.output;
    EXPECT_EQ(third.output.find("opened LookPanel"), std::string::npos) << third.output;
}

// Unattended, the panel takes each slot's first item, and with `cheapest` nothing that costs coins:
// the episode goes on with the coins it had.
TEST(LookPanelPlaythroughTest, TheAutopilotPicksPerSlotAndSubmits) {
    TempFolder folder;
    const GameRun run = RunGame(folder, Common(folder) + " --auto cheapest --until episode-end");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    const auto panel = out.find("opened LookPanel\n");
    ASSERT_NE(panel, std::string::npos) << out;
    for (const char* pick : {"> chose 1 of 2: Base (free) in the look panel's BodyTab\n",
                             "> chose 1 of 1: Bob (free) in the look panel's HairTab\n",
                             "> chose 1 of 2: Dress (free) in the look panel's ClothTab\n", "> pressed Select\n"})
        EXPECT_NE(out.find(pick, panel), std::string::npos) << pick << out;
    EXPECT_NE(out.find("text: Well? Are you coming?", panel), std::string::npos) << out;
}
