/*
 * Checks that saturation is clamped to 100 and that a tween drives it through the component's
 * getter and setter until the tween ends or its target is destroyed.
 */
#include "engine/display/ColourGrade.h"

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"
#include "support/TestGlobals.h"

using namespace engine;

namespace {

class ColourGradeTest : public EngineTest {
protected:
    ColourGradeTest() { ResetGlobals(); }
    ~ColourGradeTest() override { ResetGlobals(); }
};

TEST_F(ColourGradeTest, SaturationClampsAndTweensThroughItsSetterOnAWeakTarget) {
    auto& grade = host.CreateObject("camera").Add<ColourGrade>();
    grade.SetSaturation(250);
    EXPECT_EQ(grade.Saturation(), 100);

    // The lambdas copy this handle instead of holding a reference to the component, so the tween
    // can tell when its target is gone.
    auto target = grade.GetHandle<ColourGrade>();
    Tweens::Float(
        target, [target] { return target->Saturation(); }, [target](const float& v) { target->SetSaturation(v); }, -100,
        0.2);
    // Thirty frames of 0.01 s make 0.3 s, enough to finish the 0.2 s tween at -100, which counts
    // as grey.
    StepFrames(30, 0.01);
    EXPECT_TRUE(grade.IsGrey());

    Tweens::Float(
        target, [target] { return target->Saturation(); }, [target](const float& v) { target->SetSaturation(v); }, 0,
        0.2);
    grade.GetObject().Destroy();
    StepFrames(30, 0.01); // the tween stops with its target instead of touching it
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

} // namespace
