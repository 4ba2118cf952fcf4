#include <gtest/gtest.h>

#include <string>

#include "app/game/GameRun.h"

using namespace game_run;

// Both episodes unattended, walking home at the end of the second: the street's rain is a skeletal
// animation that the way home clears before its line, and Anna's thought is set in italics by the
// story's own text tag.
TEST(PiecesPlaythroughTest, TheStreetsRainAnimatesAndClearsBeforeItsLineAndAThoughtReadsInItalics) {
    TempFolder folder;
    const GameRun run = RunGame(folder, Common(folder) + " --auto 1,1,2");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;

    const auto second = out.find("> pressed Play: episode 2");
    ASSERT_NE(second, std::string::npos) << out;
    const auto rain = out.find("opened Street\nanimation: drizzle\n", second);
    ASSERT_NE(rain, std::string::npos) << out;
    EXPECT_LT(rain, out.find("text: Rain drums on the awnings of the old street.", second)) << out;

    EXPECT_NE(out.find("text: Tonight calls for something special. _What should I wear?_\n", rain), std::string::npos)
        << out;
    EXPECT_EQ(out.find("Invalid text tag"), std::string::npos) << out;

    const auto walk = out.find("> chose 2 of 2: Walk him home in the rain (12 coins)", rain);
    ASSERT_NE(walk, std::string::npos) << out;
    const auto clearing = out.find("animation: clearing\n", walk);
    ASSERT_NE(clearing, std::string::npos) << out;
    // The line waits for the clearing to run out: the street shows nothing more before it comes.
    const auto cleared = out.find("closed Street\n", clearing);
    const auto line = out.find("text: The rain has stopped. The whole street is ours.", walk);
    ASSERT_NE(line, std::string::npos) << out;
    EXPECT_LT(cleared, line) << out;
}
