/*
 * Checks a slider that swaps windows by moving one in from a marker and the other out, then hiding
 * the one that left. Each slide records the shown window, the one before it and the direction, and
 * going back uses those three to bring the earlier window in from the opposite side. Positions are
 * read right after a call for the start, after a few frames for the movement, and after settling
 * for the end. The interrupted slides matter most, because a pending hide must not hit a window
 * that has come back.
 */
#include "shell/menu/AnimMove.h"

#include "engine/input/InputState.h"
#include "support/EngineTest.h"

using engine::Object;
using engine::UiRect;

// A canvas with the five markers and three windows; A shows first.
class AnimMoveTest : public EngineTest {
protected:
    AnimMoveTest() {
        engine::InputState::SetScreenSize(1080, 1920);
        host.CreateScene("menuNew");
        auto& canvas = host.CreateObject("Canvas");
        slider = &canvas.Add<AnimMove>();
        // The side markers are given the middle's position on purpose: the slider has to move them
        // out itself, and y = 40 has to survive that.
        slider->PointLeft = Marker("Left", {0, 40});
        slider->PointMiddle = Marker("Middle", {0, 40});
        slider->PointRight = Marker("Right", {0, 40});
        slider->PointUp = Marker("Up", {0, 1920});
        slider->PointDown = Marker("Down", {0, -1920});
        slider->openTIme = 0.5f;
        a = &Window("A", true);
        b = &Window("B", false);
        c = &Window("C", false);
        // The slider has to know which window is shown before the first slide, or there would be
        // nothing to push out.
        slider->CurrentWindow = a->GetHandle();
        StepFrames(1); // the markers take their places when the scene starts
    }

    engine::Handle<UiRect> Marker(const char* name, engine::Vector2 at) {
        auto& rect = host.CreateObject(name, &slider->GetObject()).Add<UiRect>();
        rect.anchoredPosition = at;
        return rect.GetHandle<UiRect>();
    }
    Object& Window(const char* name, bool active) {
        auto& window = host.CreateObject(name, &slider->GetObject());
        window.Add<UiRect>();
        window.Activate(active);
        return window;
    }
    static engine::Vector2 At(const Object& window) { return window.Get<UiRect>()->anchoredPosition; }
    void Settle() { StepFrames(40); } // longer than a slide

    AnimMove* slider = nullptr;
    Object *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(AnimMoveTest, SideMarkersStandOneScreenWidthBesideTheMiddle) {
    // The screen was set 1080 wide, so the sides stand at 0 - 1080 and 0 + 1080, with the height
    // unchanged.
    EXPECT_EQ(slider->PointLeft->anchoredPosition, (engine::Vector2{-1080, 40}));
    EXPECT_EQ(slider->PointRight->anchoredPosition, (engine::Vector2{1080, 40}));
}

TEST_F(AnimMoveTest, AWindowFromTheRightPushesTheShownOneOutLeftAndHidesIt) {
    slider->FromRight(*b);
    EXPECT_TRUE(b->IsActive());
    // No frame has run since the call, so the window must be placed at its start at once and
    // cannot flash at its old position.
    EXPECT_EQ(At(*b), (engine::Vector2{1080, 40})) << "it starts at the right marker";
    StepFrames(10);
    EXPECT_GT(At(*b).x, 0);
    EXPECT_LT(At(*b).x, 1080);
    EXPECT_TRUE(a->IsActive()) << "the old window stays while it moves";

    Settle();
    EXPECT_FLOAT_EQ(At(*b).x, 0);
    EXPECT_FLOAT_EQ(At(*a).x, -1080);
    EXPECT_FALSE(a->IsActive());
    EXPECT_EQ(slider->CurrentWindow.Get(), b);
    // The window that left is remembered, not just hidden; going back depends on it.
    EXPECT_EQ(slider->OldWindow.Get(), a);
    EXPECT_EQ(slider->LastDir, AnimMove::Dir::Right);
}

TEST_F(AnimMoveTest, VerticalSlidesComeFromTheirMarkerAndPushTheOldWindowLeft) {
    slider->FromUp(*b);
    EXPECT_EQ(At(*b), (engine::Vector2{0, 1920}));
    Settle();
    EXPECT_EQ(At(*b), (engine::Vector2{0, 40}));
    // A vertical slide moves the new window alone along y; the old one still leaves sideways, to
    // the left marker.
    EXPECT_FLOAT_EQ(At(*a).x, -1080);
    EXPECT_FALSE(a->IsActive());
    EXPECT_EQ(slider->LastDir, AnimMove::Dir::Up);

    slider->FromDown(*c);
    EXPECT_EQ(At(*c), (engine::Vector2{0, -1920}));
    Settle();
    EXPECT_EQ(At(*c), (engine::Vector2{0, 40}));
    EXPECT_EQ(slider->LastDir, AnimMove::Dir::Down);
}

TEST_F(AnimMoveTest, BackBringsTheOldWindowFromTheOppositeSide) {
    struct Case {
        void (AnimMove::*slide)(Object&);
        AnimMove::Dir back;    // the slide Back makes
        engine::Vector2 start; // where the old window starts it
    };
    // All four cases share one slider. Each ends with the window it began with shown again, so the
    // next case starts from the same state.
    for (const Case& k : {Case{&AnimMove::FromRight, AnimMove::Dir::Left, {-1080, 40}},
                          Case{&AnimMove::FromLeft, AnimMove::Dir::Right, {1080, 40}},
                          Case{&AnimMove::FromUp, AnimMove::Dir::Down, {0, -1920}},
                          Case{&AnimMove::FromDown, AnimMove::Dir::Up, {0, 1920}}}) {
        SCOPED_TRACE(static_cast<int>(k.back));
        auto* shown = slider->CurrentWindow.Get();
        auto* next = shown == a ? b : a;
        (slider->*k.slide)(*next);
        Settle();
        slider->BackAnim();
        EXPECT_EQ(slider->LastDir, k.back);
        // The start follows from the reversed direction, not from where the window was left. After
        // FromUp the old window rests at x = -1080, yet going back starts it at the lower marker,
        // (0, -1920).
        EXPECT_EQ(At(*shown), k.start);
        Settle();
        EXPECT_EQ(slider->CurrentWindow.Get(), shown);
        EXPECT_TRUE(shown->IsActive());
        EXPECT_FALSE(next->IsActive());
    }
}

TEST_F(AnimMoveTest, AWindowBroughtBackMidSlideIsNotHiddenWhenItsOldSlideEnds) {
    slider->FromRight(*b);
    StepFrames(5); // A is on its way out, to be hidden at the end
    // A now has an unfinished slide out that would hide it. Going back must cancel that, or A
    // would vanish after returning to the middle.
    slider->BackAnim();
    Settle();
    EXPECT_TRUE(a->IsActive());
    EXPECT_FLOAT_EQ(At(*a).x, 0);
    EXPECT_FALSE(b->IsActive());
    // B was still coming in when it was turned round, so it leaves to the right, pushed by A
    // entering from the left.
    EXPECT_FLOAT_EQ(At(*b).x, 1080);

    // The same with the window sliding in when the next one starts.
    slider->FromRight(*c);
    StepFrames(5);
    // C becomes the outgoing window halfway through its entry, and A may still be leaving. B alone
    // may stay visible, so both others must end hidden.
    slider->FromRight(*b);
    Settle();
    EXPECT_TRUE(b->IsActive());
    EXPECT_FLOAT_EQ(At(*b).x, 0);
    EXPECT_FALSE(c->IsActive());
    EXPECT_FALSE(a->IsActive());
}

TEST_F(AnimMoveTest, SlidingTheShownWindowAgainKeepsItAndBackWithNothingBeforeDoesNothing) {
    // Nothing has been shown before A, so there is no window to return to and A has to stay
    // current.
    slider->BackAnim();
    EXPECT_EQ(slider->CurrentWindow.Get(), a);
    slider->FromRight(*a);
    Settle();
    EXPECT_TRUE(a->IsActive());
    EXPECT_FLOAT_EQ(At(*a).x, 0);
    // The window must not be recorded as its own predecessor; going back would otherwise slide it
    // against itself.
    EXPECT_EQ(slider->OldWindow.Get(), nullptr);
}
