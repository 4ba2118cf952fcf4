/*
 * Drives a screen fade frame by frame and checks its alpha, its completion callbacks and its
 * fading and covering states. A fade moves the alpha from its present value to the target over
 * scaled game time, then calls back once. A duration near zero skips the frames and finishes
 * inside the call.
 */
#include "engine/display/ScreenFade.h"

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"
#include "support/TestGlobals.h"

using namespace engine;

namespace {

class ScreenFadeTest : public EngineTest {
protected:
    // Globals are reset before and after each test, so that no state leaks between tests.
    ScreenFadeTest() {
        ResetGlobals();
        fade = &host.CreateObject("fade").Add<ScreenFade>();
    }
    ~ScreenFadeTest() override { ResetGlobals(); }

    ScreenFade* fade;
};

TEST_F(ScreenFadeTest, ADurationOfAbout0SetsTheAlphaAndCompletesAtOnce) {
    // The first pass goes to 1 and the second back to 0, so both change the alpha.
    for (double seconds : {0.0, 1e-9}) {
        int done = 0;
        EXPECT_EQ(fade->FadeTo(seconds == 0 ? 1.0f : 0.0f, seconds, [&] { ++done; }), nullptr);
        EXPECT_EQ(fade->Alpha(), seconds == 0 ? 1.0f : 0.0f);
        EXPECT_EQ(done, 1);
        StepFrames(3);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(ScreenFadeTest, FadeFollowsScaledTimeAndCompletesOnce) {
    fade->SetTexture(ColourTexture::Solid(Colour::White(), 32, 32));
    int done = 0;
    fade->FadeTo(1, 0.5, [&] {
        ++done;
        EXPECT_EQ(fade->Alpha(), 1.0f);
    });
    host.Step(0.25);
    EXPECT_NEAR(fade->Alpha(), 0.5f, 1e-5);
    EXPECT_TRUE(fade->IsFading());
    host.SetTimeScale(0); // paused game time holds the fade
    host.Step(1);
    EXPECT_NEAR(fade->Alpha(), 0.5f, 1e-5);
    host.SetTimeScale(1);
    // 0.4 s is more than the 0.25 s the fade has left.
    StepFrames(40, 0.01);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(fade->IsFading());
    EXPECT_TRUE(fade->IsCovering());
    EXPECT_EQ(fade->Texture()->colour, Colour::White());
}

TEST_F(ScreenFadeTest, OverlappingFadesEachCompleteAndStopFadesDropsThem) {
    int first = 0, second = 0;
    fade->FadeTo(1, 0.2, [&] { ++first; });
    fade->FadeTo(0, 0.4, [&] { ++second; });
    // 0.5 s outlasts both fades; the longer one ends last, which leaves its target of 0.
    StepFrames(50, 0.01);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(fade->Alpha(), 0.0f);

    fade->FadeTo(1, 0.2, [&] { ++first; });
    host.Step(0.1);
    // Stopping halfway returns the number of fades dropped, leaves the alpha at 0.5 and skips the
    // callback, so first stays at 1.
    EXPECT_EQ(fade->StopFades(), 1);
    StepFrames(30, 0.01);
    EXPECT_EQ(first, 1);
    EXPECT_NEAR(fade->Alpha(), 0.5f, 1e-5);
}

} // namespace
