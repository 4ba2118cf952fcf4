/*
 * Watches a rectangle and checks that a child object, the cue, is shown while the rectangle moves
 * or changes size and hidden when it rests. FramesShown() starts a tween and counts the frames
 * with the cue on, so a test can compare the count with the tween's length. The second test
 * changes the place without a tween and expects no cue.
 */
#include "story/scene/MotionCue.h"

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "support/EngineTest.h"

namespace {

class MotionCueTest : public EngineTest {
protected:
    void SetUp() override {
        engine::Object& watched = host.CreateObject("Portrait");
        rect = &watched.Add<engine::UiRect>();
        cue = &host.CreateObject("Sliding", &watched);
        // Hidden before the component is added, so a cue seen later was switched on by the
        // component. MotionCue gets no reference to it here.
        cue->Activate(false);
        motion = &watched.Add<MotionCue>();
        StepFrames(2);
    }
    // Tweens the rectangle's place (or size) over `seconds`, then counts the frames the cue shows
    // until it has been hidden for a while.
    int FramesShown(engine::Vector2 to, bool size, float seconds) {
        auto handle = rect->GetHandle<engine::UiRect>();
        engine::Tweens::Vector(
            handle, [handle, size] { return size ? handle->size : handle->anchoredPosition; },
            [handle, size](const engine::Vector2& v) { (size ? handle->size : handle->anchoredPosition) = v; }, to,
            seconds);
        int shown = 0;
        // 60 frames last one second, twice the longest tween used, so the count takes in the whole
        // motion and the rest after it.
        for (int i = 0; i < 60; ++i) {
            StepFrames(1);
            shown += cue->IsActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    engine::UiRect* rect = nullptr;
    engine::Object* cue = nullptr;
    MotionCue* motion = nullptr;
};

TEST_F(MotionCueTest, TheCueShowsWhileTheRectangleMovesOrResizesAndGoesWhenItRests) {
    EXPECT_FALSE(cue->IsActiveSelf()) << "standing still";
    const int sliding = FramesShown({0, 900}, false, 0.15f); // 9 frames at 60 a second
    EXPECT_GE(sliding, 8);
    EXPECT_LE(sliding, 10);
    EXPECT_FALSE(cue->IsActiveSelf()) << "at rest again";
    // 0.5 s at 60 frames a second is 30 frames; the bounds allow one frame either way at the start
    // or end.
    const int resizing = FramesShown({960, 120}, true, 0.5f);
    EXPECT_GE(resizing, 29);
    EXPECT_LE(resizing, 31);
}

TEST_F(MotionCueTest, AJumpWithinAFrameOrAComebackElsewhereIsNoMotion) {
    rect->anchoredPosition = {0, -1600}; // a jump out and back before the frame is read
    rect->anchoredPosition = {};
    StepFrames(2);
    EXPECT_FALSE(cue->IsActiveSelf());

    rect->GetObject().Activate(false);
    // Moved while switched off: the first frame back finds (300, 300) where (0, 0) was seen last,
    // and that difference must not count as motion.
    rect->anchoredPosition = {300, 300};
    rect->GetObject().Activate(true);
    StepFrames(1);
    EXPECT_FALSE(cue->IsActiveSelf()) << "switched off and on again somewhere else";
}

} // namespace
