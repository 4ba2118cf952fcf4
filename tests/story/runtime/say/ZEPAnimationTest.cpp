/*
 * Pins the pure decision functions behind the portrait animation: which state a line gets from its
 * flags, and how far the camera moves. Calls are static and take their input as arguments, so no
 * engine, fixture or call order is involved.
 */
#include "story/runtime/say/ZEPAnimation.h"

#include <gtest/gtest.h>

namespace {

using ZEP::ZEPAnimation;
using S = ZEPAnimation::State;

TEST(ZEPAnimationTest, TheSlideTable) {
    struct Case {
        bool drawer, history, sameSpeaker, sameDialog;
        S state;
    };
    const Case cases[] = {
        {false, false, false, false, S::AUTHOR},         // narrator, first line
        {false, true, true, true, S::AUTHOR},            // narrator again
        {false, true, false, true, S::AUTHOR_HIDE_LAST}, // narrator after a speaker
        {true, true, true, true, S::NO_ANIM},            // same speaker, same dialog
        {true, true, false, true, S::HIDE_AND_SHOW},     // another speaker in the same dialog
        {true, true, false, false, S::HIDE_AND_SHOW},    // another speaker in another dialog
        {true, false, false, false, S::JUST_SHOW},       // first line
        {true, true, true, false, S::JUST_SHOW},         // same speaker moved to another dialog
    };
    // The streamed flags name a failing row: 1101 is another speaker in the same dialog.
    for (const auto& c : cases)
        EXPECT_EQ(ZEPAnimation::SlideState(c.drawer, c.history, c.sameSpeaker, c.sameDialog), c.state)
            << c.drawer << c.history << c.sameSpeaker << c.sameDialog;
}

TEST(ZEPAnimationTest, CameraCasesAndTheirMoves) {
    EXPECT_EQ(ZEPAnimation::CameraCase(false, true, true, false), S::JUST_SHOW);
    EXPECT_EQ(ZEPAnimation::CameraCase(true, true, true, true), S::NO_ANIM);
    EXPECT_EQ(ZEPAnimation::CameraCase(true, true, true, false), S::HIDE_AND_SHOW);
    EXPECT_EQ(ZEPAnimation::CameraCase(true, true, false, false), S::AUTHOR_HIDE_LAST);
    EXPECT_EQ(ZEPAnimation::CameraCase(true, false, true, false), S::JUST_SHOW);
    // A last argument of 1 adds 0.4 and 0.5 subtracts it: 2 + 0.4 = 2.4, 2 - 0.4 = 1.6. With false
    // the 2 is ignored, giving 0 - 0.4.
    EXPECT_FLOAT_EQ(ZEPAnimation::FirstLineTargetX(2, true, 1), 2.4f);
    EXPECT_FLOAT_EQ(ZEPAnimation::FirstLineTargetX(2, true, 0.5f), 1.6f);
    EXPECT_FLOAT_EQ(ZEPAnimation::FirstLineTargetX(2, false, 1), -0.4f);
    // A value a rounding error away from 1 must still give the positive offset.
    EXPECT_FLOAT_EQ(ZEPAnimation::OtherDialogOffset(true, 1.000001f), 0.8f);
    EXPECT_FLOAT_EQ(ZEPAnimation::OtherDialogOffset(false, 1), -0.8f);
}

} // namespace
