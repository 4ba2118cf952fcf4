/*
 * Moves a panel between y 0 and 400 by button, by code and by drag, and checks both its position
 * and its isExpanded flag. Input is queued first and takes effect as frames are stepped, so each
 * check follows enough frames for the gesture and, where the end position matters, for the 0.3 s
 * slide. The constructor leaves the panel enabled and collapsed.
 */
#include "widgets/SwipePanel.h"

#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A panel between 0 and 400 with a 0.3 s slide, on frames of 0.05 s.
class SwipePanelTest : public EngineTest {
protected:
    SwipePanelTest() {
        auto& object = host.CreateObject("Swipe");
        button = &host.CreateObject("Button", &object).Add<UiButton>();
        rect = &host.CreateObject("Panel", &object).Add<UiRect>();
        // Neither end of the range, so a y of 0 later proves that enabling moved the panel.
        rect->anchoredPosition = {0, 123};
        // Kept inactive until both handles are set, because enabling already uses the panel and
        // the button.
        object.Activate(false);
        panel = &object.Add<SwipePanel>();
        panel->panel = rect->GetHandle<UiRect>();
        panel->_swipeButton = button->GetHandle<UiButton>();
        object.Activate(true);
    }
    void Seconds(double s) { StepFrames(static_cast<int>(s / 0.05 + 0.5), 0.05); }
    void Drag(float dy) {
        InputState::QueueDrag({500, 800}, {500, 800 + dy}, 4);
        StepFrames(8, 0.05);
    }
    float Y() const { return rect->anchoredPosition.y; }

    UiButton* button;
    UiRect* rect;
    SwipePanel* panel;
};

TEST_F(SwipePanelTest, ButtonSlidesItOpenInItsDurationAndShutAgain) {
    EXPECT_EQ(Y(), 0) << "enabling puts it collapsed";
    button->Click();
    Seconds(0.15);
    EXPECT_GT(Y(), 0);
    EXPECT_LT(Y(), 400);
    Seconds(0.15);
    EXPECT_EQ(Y(), 400);
    EXPECT_TRUE(panel->isExpanded);
    button->Click();
    Seconds(0.3);
    EXPECT_EQ(Y(), 0);
}

TEST_F(SwipePanelTest, ReEnablingSeveralTimesLeavesOneClickOneToggle) {
    for (int i = 0; i < 3; ++i) {
        panel->Enable(false);
        panel->Enable(true);
    }
    // With a handler left from every enabling there would be four, and one click would toggle four
    // times, ending where it began.
    EXPECT_EQ(button->ClickActionCount(), 1u);
    button->Click();
    Seconds(0.35);
    EXPECT_TRUE(panel->isExpanded);
    EXPECT_EQ(Y(), 400);
    panel->Enable(false);
    panel->Enable(true);
    EXPECT_FALSE(panel->isExpanded);
    EXPECT_EQ(Y(), 0);
}

TEST_F(SwipePanelTest, DragEndsDecideByMoreThanFiftyPixels) {
    struct Case {
        bool expandedBefore;
        float dy;
        bool expandedAfter;
    };
    // From expanded, 80 up is beyond the limit and means expand, so the panel stays open; 20 up is
    // short of it, so the panel toggles shut.
    const Case cases[] = {
        {false, 80, true},  {false, -80, false}, {true, -80, false},
        {true, 80, true},   {true, 50, false}, // exactly 50 up toggles rather than expands
        {false, -50, true},                    // exactly 50 down toggles rather than collapses
        {false, 51, true},  {true, 20, false},
    };
    for (const auto& c : cases) {
        // Every case sets its own starting state, as the panel keeps the one the previous case
        // ended in.
        if (c.expandedBefore) panel->Expand();
        else panel->Collapse();
        // One frame more than the slide needs, so the drag starts from a panel at rest.
        Seconds(0.35);
        Drag(c.dy);
        Seconds(0.35);
        EXPECT_EQ(panel->isExpanded, c.expandedAfter) << c.expandedBefore << " " << c.dy;
        EXPECT_EQ(Y(), c.expandedAfter ? 400 : 0) << c.expandedBefore << " " << c.dy;
    }
}

TEST_F(SwipePanelTest, WhileDraggedItFollowsTheFingerWithinItsRange) {
    InputState::QueuePointerDown({500, 800});
    InputState::QueuePointerMove({500, 900});
    StepFrames(2, 0.05);
    EXPECT_EQ(Y(), 100);
    // 1600 is 800 above the press and 500 is 300 below it, both outside the range; the moves are
    // taken one per frame, so each clamp can be seen.
    InputState::QueuePointerMove({500, 1600});
    InputState::QueuePointerMove({500, 500});
    StepFrames(1, 0.05);
    EXPECT_EQ(Y(), 400) << "clamped at the expanded height";
    StepFrames(1, 0.05);
    EXPECT_EQ(Y(), 0) << "and at the collapsed one";
}

TEST_F(SwipePanelTest, ATapIsNoDrag) {
    // A tap travels 0 pixels, which at the end of a drag would count as a toggle; the panel
    // staying shut shows that the drag rule is not applied.
    InputState::QueueTap(500, 800);
    StepFrames(3, 0.05);
    Seconds(0.35);
    EXPECT_FALSE(panel->isExpanded);
    EXPECT_EQ(Y(), 0);
}

} // namespace
