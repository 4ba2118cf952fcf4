/*
 * Follows a menu that hides its content after a timer, by stepping frames and reading the
 * content's active flag and scale. The constructor builds the menu and spends one frame, so every
 * test starts 0.05 s into the countdown. Button presses, the top timer and the static update event
 * are then used to delay or restart the hiding.
 */
#include "widgets/FadeoutMenu.h"

#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "support/EngineTest.h"
#include "widgets/TopFadeOutTimer.h"

using namespace engine;

namespace {

// A self-hiding menu with a 1 s timer, on frames of 0.05 s.
class FadeoutMenuTest : public EngineTest {
protected:
    FadeoutMenuTest() {
        auto& object = host.CreateObject("Menu");
        object.Activate(false); // set up before it wakes, as a loaded scene is
        button = &object.Add<UiButton>();
        menu = &object.Add<FadeoutMenu>();
        menu->timer = 1;
        // The content is a child, so hiding it leaves the menu's own object and button active for
        // the press that brings it back.
        auto& c = host.CreateObject("Content", &object);
        rect = &c.Add<UiRect>();
        menu->content = c.GetHandle();
        object.Activate(true);
        host.Step(0.05); // start: the button is wired
    }
    // The added half rounds to the nearest frame: 0.15 / 0.05 comes out just under 3 and would
    // otherwise be cut to 2.
    void Seconds(double s) { StepFrames(static_cast<int>(s / 0.05 + 0.5), 0.05); }
    Object& content() { return rect->GetObject(); }

    UiButton* button;
    FadeoutMenu* menu;
    UiRect* rect;
};

TEST_F(FadeoutMenuTest, HidesAfterItsTimerWithATenthOfASecondShrink) {
    Seconds(0.85);
    EXPECT_TRUE(content().IsActive());
    EXPECT_EQ(rect->localScale.x, 1);
    Seconds(0.1); // the timer runs out: the shrink begins
    EXPECT_TRUE(content().IsActive());
    Seconds(0.05);
    EXPECT_LT(rect->localScale.x, 1);
    Seconds(0.1);
    EXPECT_FALSE(content().IsActive());
    EXPECT_EQ(rect->localScale.x, 0);
}

TEST_F(FadeoutMenuTest, APressBringsItBackForAnotherFullTimer) {
    Seconds(1.3);
    ASSERT_FALSE(content().IsActive());
    ASSERT_TRUE(button->Click());
    EXPECT_TRUE(content().IsActive());
    Seconds(0.15);
    EXPECT_EQ(rect->localScale.x, 1);
    Seconds(0.7);
    EXPECT_TRUE(content().IsActive());
    Seconds(0.4);
    EXPECT_FALSE(content().IsActive());
}

TEST_F(FadeoutMenuTest, APressDuringTheShrinkIsNotUndoneByItsEnd) {
    // With the constructor's frame this makes 1.05 s, inside the shrink that runs from 1.0 to 1.1
    // s.
    Seconds(1.0);
    button->Click();
    Seconds(0.3);
    EXPECT_TRUE(content().IsActive());
    EXPECT_EQ(rect->localScale.x, 1);
}

TEST_F(FadeoutMenuTest, AnEnabledTopTimerHoldsTheMenuOpen) {
    auto& top = host.CreateObject("Top").Add<TopFadeOutTimer>();
    Seconds(2);
    EXPECT_TRUE(content().IsActive());
    top.Enable(false);
    Seconds(1.2);
    EXPECT_FALSE(content().IsActive());
}

TEST_F(FadeoutMenuTest, TimerUpdateRestartsTheCountdownOfEnabledMenusOnly) {
    Seconds(0.8);
    FadeoutMenu::UITimerUpdate.Raise();
    // 1.6 s in all would be past the 1 s timer had the event not restarted it.
    Seconds(0.8);
    EXPECT_TRUE(content().IsActive());
    menu->Enable(false);
    // The event is static and outlives the menu, so disabling has to take the subscription away.
    EXPECT_EQ(FadeoutMenu::UITimerUpdate.Count(), 0u);
}

} // namespace
