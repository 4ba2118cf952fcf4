/*
 * Checks that BGAnimator shows the children of its object one at a time, each for the time set in
 * timer, starting over after the last.
 */
#include "shell/widgets/BGAnimator.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

using namespace engine;

namespace {

class BGAnimatorTest : public EngineTest {};

TEST_F(BGAnimatorTest, ShowsEachChildForItsTimerInTurnAndNeverNone) {
    auto& object = host.CreateObject("Frames");
    // Inactive while it is built, so the animator starts with its children and timer in place.
    object.Activate(false);
    std::vector<Object*> frames;
    for (const char* name : {"a", "b", "c"}) frames.push_back(&host.CreateObject(name, &object));
    object.Add<BGAnimator>().timer = 0.1f;
    object.Activate(true);

    std::string seen;
    for (int frame = 0; frame < 14; ++frame) {
        host.Step(0.05);
        int shown = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (frames[static_cast<std::size_t>(i)]->IsActiveSelf()) {
                shown = i;
                ++count;
            }
        ASSERT_EQ(count, 1) << "frame " << frame;
        seen += static_cast<char>('0' + shown);
    }
    // Each digit is the child shown after a 0.05 step; a timer of 0.1 gives two steps a child.
    EXPECT_EQ(seen, "00112200112200");
}

TEST_F(BGAnimatorTest, WithoutChildrenItDoesNothing) {
    host.CreateObject("Empty").Add<BGAnimator>();
    StepFrames(3, 0.05);
}

} // namespace
