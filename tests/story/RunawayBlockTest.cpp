/*
 * Checks the limit on commands run in one frame. Each case builds a block that loops without
 * waiting; ExecuteBlock must still return, with the blocks stopped, an error in the log and the
 * "PreventiveWork" dialog on the next frames, whose OK button leads to the menu scene.
 */
#include "story/StoryComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "flowchart/Block.h"
#include "flowchart/Call.h"
#include "flowchart/Flowchart.h"
#include "flowchart/FrameworkCommands.h"
#include "story/runtime/EpisodeFixture.h"

using namespace Quillon;

namespace {

// Loops that never give up the frame: the block is stopped with an error naming it and the command it
// was about to run, the player is told ("PreventiveWork"), and the game goes on to the next frame.
struct RunawayCase {
    const char* name;
    // Adds its blocks to the fixture's flowchart, which owns them; the reference returned is to
    // the block that starts the loop.
    std::function<Block&(Flowchart&)> build; // gives the block to start
    std::string stoppedAt;                   // the command type in the error
    friend void PrintTo(const RunawayCase& c, std::ostream* os) { *os << c.name; }
};

class RunawayTest : public EpisodeFixture, public testing::WithParamInterface<RunawayCase> {};

TEST_P(RunawayTest, IsStoppedWithAnErrorAndTheDialog) {
    Block& block = GetParam().build(*flowchart);
    // Runs the loop within this call, so without the limit the test would hang here.
    flowchart->ExecuteBlock(&block);
    // Covers every block, since in the case of two blocks either could be left running.
    for (auto* b : flowchart->GetBlocks()) EXPECT_FALSE(b->IsExecuting()) << b->blockName;
    EXPECT_TRUE(log.Mentions("ran 100000 commands in one frame without waiting"));
    // The error puts the command type between "." and "#".
    EXPECT_TRUE(log.Mentions("." + GetParam().stoppedAt + "#"));
    StepFrames(2);
    ASSERT_TRUE(DialogShows("PreventiveWork"));
    Press("OK");
    StepFrames(5);
    EXPECT_EQ(host.ActiveSceneName(), "menuNew");
}

// The target may be the calling block itself, as in the "Again" case.
Call& CallTo(Block& from, Block& to, CallMode mode) {
    Call& call = from.AddCommand<Call>();
    call.targetBlock = to.GetHandle<Block>();
    call.callMode = mode;
    return call;
}

INSTANTIATE_TEST_SUITE_P(Cases, RunawayTest,
                         testing::Values(RunawayCase{"AJumpBackToALabel",
                                                     [](Flowchart& f) -> Block& {
                                                         Block& b = f.AddBlock("Loop");
                                                         // Label and Jump stay inside one run of the block,
                                                         // so this loop involves no restart.
                                                         b.AddCommand<Label>().key = "top";
                                                         b.AddCommand<Jump>()._targetLabel.val = "top";
                                                         return b;
                                                     },
                                                     "Jump"},
                                         RunawayCase{"ACallOfItsOwnBlock",
                                                     [](Flowchart& f) -> Block& {
                                                         Block& b = f.AddBlock("Again");
                                                         // One command a run: the count has to survive the
                                                         // restart of the block, or it would stay at 1.
                                                         CallTo(b, b, CallMode::Stop);
                                                         return b;
                                                     },
                                                     "Call"},
                                         RunawayCase{"TwoBlocksThatStopThenCallEachOther",
                                                     [](Flowchart& f) -> Block& {
                                                         Block& a = f.AddBlock("Ping");
                                                         Block& b = f.AddBlock("Pong");
                                                         // Each block hands over to the other after a single
                                                         // command, so the count must also span blocks.
                                                         CallTo(a, b, CallMode::StopThenCall);
                                                         CallTo(b, a, CallMode::StopThenCall);
                                                         return a;
                                                     },
                                                     "Call"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
