/*
 * Steps the spacer's height tween in counted frames and checks that the box above it shrinks from
 * 400 to 250 and comes back, whether the switch comes at rest, midway or by disabling. The box
 * gets its size before the spacer's first frame, because the spacer keeps that height as the one
 * to restore.
 */
#include "story/runtime/say/SpaceRect.h"

#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace {

class SpaceRectTest : public EngineTest {
protected:
    SpaceRectTest() {
        auto& dialog = host.CreateObject("SayDialog");
        box = &dialog.Add<engine::UiRect>();
        box->size = {900, 400};
        auto& spacer = host.CreateObject("Space", &dialog);
        space = &spacer.Add<SpaceRect>();
        space->_minSpaceY = 250;
        StepFrames(1);
    }
    float Height() const { return box->size.y; }
    engine::UiRect* box = nullptr;
    SpaceRect* space = nullptr;
};

TEST_F(SpaceRectTest, OffShrinksOnceOverHalfASecondAndOnRestores) {
    EXPECT_EQ(space->_spaceY, 400);
    EXPECT_EQ(space->_rect.Get(), box) << "the dialog's box above it";
    space->Off();
    StepFrames(5, 0.05);
    EXPECT_GT(Height(), 250);
    EXPECT_LT(Height(), 400);
    space->Off(); // no second tween, no restart
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1u);
    StepFrames(5, 0.05);
    EXPECT_EQ(Height(), 250);
    EXPECT_EQ(box->size.x, 900) << "width unchanged";
    space->On();
    StepFrames(10, 0.05);
    EXPECT_EQ(Height(), 400);
    space->On();
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

TEST_F(SpaceRectTest, SwitchingMidwayCompletesTheRunningTween) {
    space->Off();
    StepFrames(2, 0.05);
    space->On(); // the shrink jumps to its end first, then the box grows from there
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1u);
    // A step of almost no time leaves the new tween at its starting height: near 250 means the
    // shrink was completed, as 0.1 s of it alone would have left the box taller.
    StepFrames(1, 0.0001);
    EXPECT_NEAR(Height(), 250, 0.5);
    StepFrames(10, 0.05);
    EXPECT_EQ(Height(), 400);
}

TEST_F(SpaceRectTest, DisablingSnapsBackWithoutATween) {
    space->Off();
    StepFrames(3, 0.05);
    space->Enable(false);
    EXPECT_EQ(Height(), 400);
    // A full second, so that a tween left running would show.
    StepFrames(20, 0.05);
    EXPECT_EQ(Height(), 400);
    space->Enable(true);
    space->Off();
    StepFrames(11, 0.05);
    EXPECT_EQ(Height(), 250) << "the next line with options shrinks it again";
}

} // namespace
