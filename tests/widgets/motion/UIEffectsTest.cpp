/*
 * Checks alpha fades on UI groups by stepping time part way through a fade and then past its end.
 * Fading to zero through UIEffects also deactivates the object, while UIObjectShowFadeout leaves
 * it active. Both are also tested with a fade that is replaced before it finishes.
 */
#include "widgets/motion/UIEffects.h"

#include <gtest/gtest.h>

#include "engine/ui/UiGroup.h"
#include "support/EngineTest.h"
#include "widgets/UIObjectShowFadeout.h"

using namespace engine;

namespace {

// Fades on stepped time: frames of 0.05 s.
class UIEffectsTest : public EngineTest {
protected:
    UiGroup& MakeGroup() { return host.CreateObject("Panel").Add<UiGroup>(); }
    // Adding 0.5 rounds to the nearest frame, since a quotient can land just under a whole number:
    // 0.15 / 0.05 must give 3 frames, not 2.
    void Seconds(double s) { StepFrames(static_cast<int>(s / 0.05 + 0.5), 0.05); }
};

TEST_F(UIEffectsTest, FadeToNothingHidesThePanelWhenItEnds) {
    UiGroup& group = MakeGroup();
    UIEffects::SetAlpha(group, 0, 0.3f);
    Seconds(0.2);
    EXPECT_GT(group.Alpha(), 0);
    EXPECT_TRUE(group.GetObject().IsActive());
    Seconds(0.15);
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(group.GetObject().IsActive());
}

TEST_F(UIEffectsTest, FadeInStartedAfterAFadeOutIsNotHiddenByTheFadeOutsEnd) {
    UiGroup& group = MakeGroup();
    UIEffects::SetAlpha(group, 0, 0.3f);
    Seconds(0.1);
    UIEffects::SetAlpha(group, 1, 0.3f);
    // The first fade would have ended at 0.3 s. Running to 0.7 s passes that point and the end of
    // the second fade at 0.4 s, so a leftover hide would show up here.
    Seconds(0.6);
    EXPECT_TRUE(group.GetObject().IsActive());
    EXPECT_EQ(group.Alpha(), 1);
}

TEST_F(UIEffectsTest, FadeInStartsFromTheGivenAlphaAtOnce) {
    auto& object = host.CreateObject("Rect");
    UiGroup& group = object.Add<UiGroup>();
    UIEffects::SetAlphaFadeIn(object, 0.8f, 0.2f, 0.1f);
    // Read before any frame is stepped, so the starting alpha has to be set by the call itself.
    EXPECT_FLOAT_EQ(group.Alpha(), 0.1f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.8f);

    UIEffects::FadoutAndDisable(object, 0.2f);
    Seconds(0.25);
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(object.IsActive());
}

TEST_F(UIEffectsTest, ShowFadeoutTakesAThirdOfASecondAndTheLatestRequestWins) {
    auto& fader = host.CreateObject("Fader").Add<UIObjectShowFadeout>();
    auto& target = host.CreateObject("Target");
    UiGroup& group = target.Add<UiGroup>();
    target.Activate(false);
    fader.Show(target);
    EXPECT_TRUE(target.IsActive());
    EXPECT_EQ(group.Alpha(), 0);
    // 0.25 s falls short of a third of a second and the next 0.1 s passes it, which brackets the
    // duration.
    Seconds(0.25);
    EXPECT_LT(group.Alpha(), 1);
    Seconds(0.1);
    EXPECT_EQ(group.Alpha(), 1);

    fader.Hide(target);
    Seconds(0.1);
    fader.Show(target);
    // Half a second after the hide began, its own end has passed too, so full alpha shows that it
    // was dropped.
    Seconds(0.4);
    EXPECT_EQ(group.Alpha(), 1) << "the hide cut short does not come back";
    fader.Hide(target);
    Seconds(0.35);
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_TRUE(target.IsActive()) << "hiding only fades";
}

} // namespace
