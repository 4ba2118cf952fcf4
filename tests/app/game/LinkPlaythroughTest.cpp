#include <gtest/gtest.h>

#include <string>

#include "app/game/GameRun.h"

using namespace game_run;

// The home panel's support line holds a mail link: in the terminal it is a numbered control of
// its own, and pressing it hands the address to the device, which shows it (there is no mail app).
TEST(LinkPlaythroughTest, TheHomePanelsSupportLinkIsPressedByItsNumber) {
    TempFolder folder;
    const auto script = WriteScript(folder, "link.txt", "1\nwait 30\n2\nwait 300\n1\nwait 30\n3\nwait 30\nquit\n");
    const GameRun run = RunGame(folder, Common(folder) + " --script " + Quoted(script));
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    const auto panel = out.find("opened HomePanel");
    ASSERT_NE(panel, std::string::npos) << out;
    EXPECT_NE(out.find("[3] link: mailto:support@quiet-years.example", panel), std::string::npos) << out;
    const auto pressed = out.find("> pressed [3]", panel);
    ASSERT_NE(pressed, std::string::npos) << out;
    EXPECT_NE(out.find("opens outside the game: mailto:support@quiet-years.example", pressed), std::string::npos)
        << out;
}
