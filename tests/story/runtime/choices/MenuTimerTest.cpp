/*
 * Runs a choice list with a countdown and checks who decides the outcome: the player's click or
 * the time-out. TimedMenu puts one option and then a timer into a block; the tests step frames and
 * read the slider, the countdown text and the blocks that ran. When time runs out the list is
 * cleared and one of the named blocks is started, whereas a click ends the countdown. Names
 * without a block, a dialog without a slider and the older duration field are covered too.
 */
#include "story/runtime/choices/MenuTimer.h"

#include <gtest/gtest.h>

#include <map>

#include "flowchart/FrameworkCommands.h"
#include "story/runtime/MenuDialogFixture.h"

using namespace Quillon;

namespace {

class MenuTimerTest : public MenuDialogFixture {
protected:
    // One option to "Chosen" and a countdown over the listed blocks.
    Block& TimedMenu(float seconds, std::vector<std::string> blocks) {
        // The option comes before the timer, so the list already has an entry when the countdown
        // starts. The names in the list are not created here: a test calls Target for those that
        // should exist.
        auto& menu = flowchart->AddBlock("Choice");
        AddMenu(menu, "Pick me", 0, &Target("Chosen"));
        auto& timer = menu.AddCommand<MenuTimer>();
        timer._duration.val = seconds;
        timer.targetBlock = std::move(blocks);
        return menu;
    }
    std::string CountdownText() { return Dialog().countdownText->Text(); }
};

TEST_F(MenuTimerTest, ThreeSecondsCountDownThreeTwoOneThenEmptyAndTheListedBlockRuns) {
    Target("Late");
    flowchart->ExecuteBlock(&TimedMenu(3, {"Late"}));
    StepFrames(6); // the option is in and the countdown has started
    ASSERT_TRUE(Dialog().cachedSlider->GetObject().IsActive());

    std::vector<std::string> texts;
    // Starts at 2 so that the first slider reading, if no higher than that, passes the falling
    // check.
    float lastValue = 2;
    bool falling = true;
    // 160 frames of 0.02 s are 3.2 s, a little more than the 3 s countdown, so the loop ends even
    // if the block never runs.
    for (int frame = 0; frame < 160 && !Ran("Late"); ++frame) {
        // A text is kept only when it differs from the one before. "3" shown for many frames gives
        // one entry, while a jump back to an earlier number would add another and fail the
        // comparison.
        if (texts.empty() || texts.back() != CountdownText()) texts.push_back(CountdownText());
        const float value = Dialog().cachedSlider->Value();
        falling = falling && value <= lastValue;
        lastValue = value;
        host.Step(0.02);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1", ""}));
    EXPECT_TRUE(falling) << "the slider runs down";
    EXPECT_TRUE(Ran("Late"));
    EXPECT_TRUE(Shown().empty()) << "the time-out clears the list";
    EXPECT_FALSE(Dialog().cachedSlider->GetObject().IsActive());
}

TEST_F(MenuTimerTest, AClickDuringTheCountdownIsTheOnlyOutcome) {
    Target("Late");
    flowchart->ExecuteBlock(&TimedMenu(1, {"Late"}));
    StepFrames(20);
    ASSERT_TRUE(Shown().at(0)->Click());
    // Another 2 s pass, well beyond the 1 s duration, so a countdown that survived the click would
    // have started "Late" by now.
    StepFrames(100);
    EXPECT_TRUE(Ran("Chosen"));
    EXPECT_FALSE(Ran("Late"));
    EXPECT_TRUE(Record().GotFork("Chosen"));
}

TEST_F(MenuTimerTest, TheTimeOutChoosesEachListedBlockAboutHalfTheTime) {
    Target("A");
    Target("B");
    Block& menu = TimedMenu(0.1f, {"A", "B"});
    // A fixed seed makes the 40 draws the same in each test run, so the loose bounds below cannot
    // fail by bad luck.
    FrameworkRandom().seed(7);
    std::map<std::string, int> chosen;
    for (int run = 0; run < 40; ++run) {
        // The log is emptied for each run so that the counts are per run. The sum of 40 then says
        // that exactly one block was chosen on average, with none lost.
        log.Clear();
        flowchart->ExecuteBlock(&menu);
        StepFrames(20);
        chosen["A"] += Ran("A");
        chosen["B"] += Ran("B");
    }
    EXPECT_EQ(chosen["A"] + chosen["B"], 40);
    EXPECT_GT(chosen["A"], 10);
    EXPECT_GT(chosen["B"], 10);
}

TEST_F(MenuTimerTest, ANameTheFlowchartLacksIsLoggedAndSkipped) {
    Target("Real");
    flowchart->ExecuteBlock(&TimedMenu(0.1f, {"Missing", "Real"}));
    StepFrames(30);
    EXPECT_TRUE(log.Contains("Menu timer: the flowchart has no block Missing; it cannot be chosen"));
    EXPECT_TRUE(Ran("Real")) << "only the blocks that exist are chosen from";

    log.Clear();
    flowchart->ExecuteBlock(&TimedMenu(0.1f, {"Missing"}));
    StepFrames(30);
    EXPECT_TRUE(Shown().empty()) << "the list still times out";
    EXPECT_FALSE(log.Contains("Routine failed"));
}

TEST_F(MenuTimerTest, WithoutASliderTheCountdownIsRefusedAndTheOptionsStay) {
    Dialog().CachedButtons(); // gathers the parts now, so the test can take the slider away
    Dialog().cachedSlider = {};
    Target("Late");
    flowchart->ExecuteBlock(&TimedMenu(0.1f, {"Late"}));
    StepFrames(30);
    EXPECT_TRUE(log.Contains("Unable to show timer, no slider set"));
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_FALSE(Ran("Late"));
}

TEST_F(MenuTimerTest, AnOlderDurationMovesIntoTheDurationOnEnable) {
    auto& block = flowchart->AddBlock("Old");
    auto& timer = block.AddCommand<MenuTimer>();
    timer.durationOLD = 4;
    // Switching off first makes the next call a real change to enabled, which is when the old
    // value is moved. The old field ends at 0, so it holds nothing to move a second time.
    timer.Enable(false);
    timer.Enable(true);
    EXPECT_EQ(timer._duration.val, 4);
    EXPECT_EQ(timer.durationOLD, 0);
}

} // namespace
