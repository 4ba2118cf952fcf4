/*
 * Plays the same episode twice through the game's command line, once with instant text and once
 * with typed text, and compares what the two runs print. A small record file carries the setting
 * into each run, and the autopilot taps until the episode ends. The checks then search the
 * captured output as plain text, so they depend on its exact wording.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/game/GameRun.h"

using namespace game_run;

namespace {

// The first episode played by the autopilot to its end, with the player's text setting as the
// imported record holds it.
GameRun PlayWithInstantText(const TempFolder& folder, bool instant) {
    // The flag goes in as a bare JSON true or false, without quotes, so it reads as a boolean.
    const std::string record =
        WriteScript(folder, "record.json",
                    std::string(R"({"coins":50,"energy":2,"instantText":)") + (instant ? "true" : "false") + "}");
    return RunGame(folder, Common(folder) + " --import-record " + Quoted(record) + " --auto first --until episode-end");
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(TextSpeedPlaythrough, InstantTextShowsEachLineWholeAndTypewriterTypesTheSameLines) {
    TempFolder instantFolder, typewriterFolder;
    const GameRun instant = PlayWithInstantText(instantFolder, true);
    const GameRun typewriter = PlayWithInstantText(typewriterFolder, false);
    for (const GameRun* run : {&instant, &typewriter}) {
        ASSERT_EQ(run->exitCode, 0) << run->output << run->errors;
        EXPECT_NE(run->output.find("> stopped: the episode's end is shown"), std::string::npos) << run->output;
        for (const char* line : {"text: Morning, sleepyhead.\n", "text: You slept through the alarm again.\n",
                                 "text: The kettle whistles in the kitchen.\n"})
            EXPECT_NE(run->output.find(line), std::string::npos) << line << run->output;
    }
    // Equal tap counts show that typing changes how a line appears, not how many taps the episode
    // takes.
    EXPECT_EQ(Count(instant.output, "> tap (line "), Count(typewriter.output, "> tap (line "));
    // "Mornin" followed by a newline can only come from a half-typed "Morning, sleepyhead.", so
    // its absence shows that no such partial state was printed.
    EXPECT_EQ(instant.output.find("text: Mornin\n"), std::string::npos) << "shown whole, not typed\n" << instant.output;
    EXPECT_NE(typewriter.output.find("text: Mornin\n"), std::string::npos) << "typed out\n" << typewriter.output;
}

} // namespace
