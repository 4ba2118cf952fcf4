/*
 * Checks when a block goes on after it starts a skeletal animation below the background holder: at
 * once, at the end of the clip, when the clip is cut off, or when there is nothing to wait for.
 * Run builds a new block with the command and a trace behind it, so the journal shows whether and
 * how often the block continued. Time moves in steps of 0.1 s against a clip of one second.
 */
#include "story/runtime/views/SkeletalAnimationCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/SkeletalPlayer.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/views/BackgroungManager.h"

using namespace Quillon;

namespace {

struct AnimationCase {
    const char* name;
    bool waitForEnd;
    bool loop;
    // False only for the row that waits for a clip that does not loop; the other three rows expect
    // the block to go on inside Run.
    bool goesOnAtOnce;
};

// The background holder with an animated background below it: a rig with a one-second "drizzle".
class SkeletalAnimationCommandTest : public StoryFlowchartFixture, public testing::WithParamInterface<AnimationCase> {
protected:
    SkeletalAnimationCommandTest() {
        holder = &host.CreateObject("Backgrounds");
        holder->Add<BackgroungManager>();
        rig = &host.CreateObject("Rain", &host.CreateObject("Street", holder)).Add<engine::SkeletalPlayer>();
        rig->clips = {{"drizzle", 1.0}};
        StepFrames(1, 0.1);
    }
    void Run(bool wait, bool loop, const std::string& animation = "drizzle") {
        // An id from the flowchart keeps the names apart, as some tests call Run several times.
        Block& block = flowchart->AddBlock("Anim" + std::to_string(flowchart->NextItemId()));
        auto& command = block.AddCommand<SkeletalAnimationCommand>();
        command._shouldWaitEndAnimation = wait;
        command._isLoop = loop;
        command._animation = animation;
        block.AddCommand<TraceCommand>(journal, "after");
        // Emptied before the block starts, so entries from an earlier Run are not counted again.
        journal.clear();
        flowchart->ExecuteBlock(&block);
    }

    engine::Object* holder = nullptr;
    engine::SkeletalPlayer* rig = nullptr;
};

TEST_P(SkeletalAnimationCommandTest, PlaysOnTrackZeroAndWaitsOnlyForAnAnimationThatEnds) {
    const AnimationCase& c = GetParam();
    Run(c.waitForEnd, c.loop);
    const auto* track = rig->TrackAt(0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->clip, "drizzle");
    EXPECT_EQ(track->loop, c.loop);
    // Nine steps reach 0.9 s, just short of the clip's end, so a waiting block must still be
    // silent.
    StepFrames(9, 0.1);
    EXPECT_EQ(journal.empty(), !c.goesOnAtOnce);
    StepFrames(2, 0.1); // the second's end, and the frame the block goes on in
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    StepFrames(20, 0.1);
    EXPECT_EQ(journal, std::vector<std::string>{"after"}) << "and only once";
}

INSTANTIATE_TEST_SUITE_P(Cases, SkeletalAnimationCommandTest,
                         testing::Values(AnimationCase{"NoWait", false, false, true},
                                         AnimationCase{"WaitsForTheEnd", true, false, false},
                                         AnimationCase{"ALoopHasNoEndToWaitFor", true, true, true},
                                         AnimationCase{"LoopWithoutWait", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// This test is not parameterised although its fixture can be, so GetParam must not be called in
// it.
TEST_F(SkeletalAnimationCommandTest, AWaitEndsWhenTheAnimationIsCutOffAndARigSwitchedOffIsNotWaitedFor) {
    Run(true, false);
    // The same clip name takes the track, so a wait that only compared names would not notice the
    // change.
    rig->Play(0, "drizzle", true); // something else takes the track
    StepFrames(1, 0.1);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});

    Run(true, false);
    // The parent is the "Street" object; destroying it takes the rig along while the command is
    // waiting for it.
    rig->GetObject().Parent()->Destroy(); // the background goes
    StepFrames(2, 0.1);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});

    auto& hidden = host.CreateObject("Held", &host.CreateObject("Kitchen", holder)).Add<engine::SkeletalPlayer>();
    hidden.clips = {{"drizzle", 1.0}};
    StepFrames(1, 0.1);
    // Switched off only after a frame has passed, so the rig is present with its clip but does not
    // advance.
    hidden.Enable(false);
    Run(true, false);
    EXPECT_EQ(journal, std::vector<std::string>{"after"}) << "its time stands still, so its end would never come";
}

TEST_F(SkeletalAnimationCommandTest, AnUnknownAnimationOrNoSkeletonLetsTheBlockGoOn) {
    Run(true, false, "storm");
    // No frame is stepped after Run, so the block has to go on within the same call.
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    EXPECT_TRUE(log.Mentions("the skeleton has no animation storm"));

    rig->GetObject().Destroy();
    StepFrames(1);
    Run(true, false);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    Run(false, false);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    int reports = 0;
    for (const auto& line : log.Lines())
        reports += line.text.find("no skeletal animation below the background holder") != std::string::npos;
    // Two runs, one waiting and one not, found no skeleton, yet the message is expected in the log
    // a single time.
    EXPECT_EQ(reports, 1);
}

} // namespace
