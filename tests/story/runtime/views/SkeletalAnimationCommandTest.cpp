#include "story/runtime/views/SkeletalAnimationCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "story/runtime/FlowchartFixture.h"
#include "story/runtime/views/BackgroungManager.h"
#include "story/runtime/views/SkeletalAnimation.h"

using namespace Quillon;

namespace {

// A skeleton that knows one animation, "drizzle", notes what it was told and ends when the test says.
class FakeSkeleton : public SkeletalAnimation {
public:
    std::vector<std::string> started;
    std::function<void()> end;

    bool SetAnimation(int track, const std::string& animation, bool loop, std::function<void()> onEnd) override {
        if (animation != "drizzle") return false;
        started.push_back(std::to_string(track) + " " + animation + (loop ? " loop" : " once"));
        end = std::move(onEnd);
        return true;
    }
};

struct AnimationCase {
    const char* name;
    bool waitForEnd;
    bool loop;
    bool goesOnAtOnce;
};

// The background holder with an animated background below it.
class SkeletalAnimationCommandTest : public FlowchartFixture, public testing::WithParamInterface<AnimationCase> {
protected:
    SkeletalAnimationCommandTest() {
        holder = &host.CreateObject("Backgrounds");
        holder->Add<BackgroungManager>();
        skeleton = &host.CreateObject("Rain", &host.CreateObject("Street", holder)).Add<FakeSkeleton>();
        StepFrames(1);
    }
    void Run(bool wait, bool loop, const std::string& animation = "drizzle") {
        Block& block = flowchart->AddBlock("Anim" + std::to_string(flowchart->NextItemId()));
        auto& command = block.AddCommand<SkeletalAnimationCommand>();
        command._shouldWaitEndAnimation = wait;
        command._isLoop = loop;
        command._animation = animation;
        block.AddCommand<TraceCommand>(journal, "after");
        journal.clear();
        flowchart->ExecuteBlock(&block);
    }

    engine::Object* holder = nullptr;
    FakeSkeleton* skeleton = nullptr;
};

TEST_P(SkeletalAnimationCommandTest, PlaysOnTrackZeroAndWaitsOnlyForAnAnimationThatEnds) {
    const AnimationCase& c = GetParam();
    Run(c.waitForEnd, c.loop);
    EXPECT_EQ(skeleton->started, std::vector<std::string>{std::string("0 drizzle") + (c.loop ? " loop" : " once")});
    EXPECT_EQ(journal.empty(), !c.goesOnAtOnce);
    ASSERT_TRUE(skeleton->end);
    skeleton->end();
    StepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"after"}) << "and only once";
}

INSTANTIATE_TEST_SUITE_P(Cases, SkeletalAnimationCommandTest,
                         testing::Values(AnimationCase{"NoWait", false, false, true},
                                         AnimationCase{"WaitsForTheEnd", true, false, false},
                                         AnimationCase{"ALoopHasNoEndToWaitFor", true, true, true},
                                         AnimationCase{"LoopWithoutWait", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletalAnimationCommandTest, AnUnknownAnimationOrNoSkeletonLetsTheBlockGoOn) {
    Run(true, false, "storm");
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    EXPECT_TRUE(log.Mentions("the skeleton has no animation storm"));

    skeleton->GetObject().Destroy();
    StepFrames(1);
    Run(true, false);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    Run(false, false);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    int reports = 0;
    for (const auto& line : log.Lines())
        reports += line.text.find("no skeletal animation below the background holder") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

} // namespace
