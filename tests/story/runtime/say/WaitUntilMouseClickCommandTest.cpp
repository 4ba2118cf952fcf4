/*
 * Runs a block holding a click wait and then a trace, on simulated frames, and checks that only a
 * tap made after the wait's delay lets the trace run. Both cases share one timeline and differ in
 * whether the scene has a waiter, whose hint must show from the end of the delay until that tap.
 */
#include "story/runtime/say/WaitUntilMouseClickCommand.h"

#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/say/WaitUntilMouseClick.h"

using namespace Quillon;

namespace {

struct WaitCase {
    const char* name;
    bool hint; // whether the scene has the tap hint
};

class WaitUntilMouseClickCommandTest : public StoryFlowchartFixture, public testing::WithParamInterface<WaitCase> {
protected:
    WaitUntilMouseClickCommandTest() {
        if (GetParam().hint) {
            auto& object = host.CreateObject("Hint");
            // The hint starts switched off, so HintShows can turn true only once something
            // activates it during the wait.
            host.CreateObject("Tap", &object).Activate(false);
            waiter = &object.Add<WaitUntilMouseClick>();
        }
        StepFrames(1);
    }
    // Each call also runs one 0.1 s frame, which counts toward the delay: 0.1, then 2.1 after
    // twenty more.
    void Tap() {
        engine::InputState::QueueTap(540, 960);
        StepFrames(1, 0.1);
    }
    // False without a waiter, so the result can be compared directly with the case's hint flag.
    bool HintShows() const { return waiter && waiter->Content && waiter->Content->IsActiveSelf(); }

    WaitUntilMouseClick* waiter = nullptr;
};

TEST_P(WaitUntilMouseClickCommandTest, TapsBeforeTheWaitAreIgnoredAndTheFirstTapAfterItGoesOn) {
    Block& block = flowchart->AddBlock("Main");
    block.AddCommand<WaitUntilMouseClickCommand>(); // 3 seconds unless told otherwise
    block.AddCommand<TraceCommand>(journal, "after");
    flowchart->ExecuteBlock(&block);

    Tap();
    StepFrames(20, 0.1); // 2.1 s in
    Tap();
    StepFrames(5, 0.1); // 2.7 s
    EXPECT_TRUE(journal.empty()) << "taps in the first 3 seconds do not count";
    EXPECT_FALSE(HintShows());
    StepFrames(5, 0.1); // 3.2 s
    EXPECT_TRUE(journal.empty()) << "the wait is over, but nobody tapped since";
    EXPECT_EQ(HintShows(), GetParam().hint);
    Tap();
    StepFrames(1, 0.1);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    EXPECT_FALSE(HintShows());
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitUntilMouseClickCommandTest,
                         testing::Values(WaitCase{"WithTheTapHint", true}, WaitCase{"WithoutOne", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
