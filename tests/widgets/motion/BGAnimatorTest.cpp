/*
 * Checks that an animator shows a single child at a time, moves on when the timer runs out, wraps
 * to the first child, and copes with having no children. Time moves only through the steps the
 * tests make, so the order is exact.
 */
#include "widgets/motion/BGAnimator.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

class BGAnimatorTest : public EngineTest {};

TEST_F(BGAnimatorTest, ShowsEachChildForItsTimerInTurnAndNeverNone) {
    auto& object = host.CreateObject("Frames");
    // Kept inactive until the children and timer are in place, so the animator first becomes
    // active with its setup complete.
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
    // A 0.1 s timer over 0.05 s steps gives two frames per child, so 14 frames are two rounds of
    // six plus two.
    EXPECT_EQ(seen, "00112200112200");
}

// Nothing to cycle: no frame is shown, nothing is logged (a shown frame logs), its object stays.
TEST_F(BGAnimatorTest, WithoutChildrenItShowsAndLogsNothing) {
    LogCapture log;
    auto& object = host.CreateObject("Empty");
    object.Add<BGAnimator>().timer = 0.05f;
    StepFrames(5, 0.05);
    EXPECT_TRUE(object.IsActive());
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
