/*
 * Drives simulated touches, keys and button clicks through InputState and checks what a frame sees
 * of them. The Queue calls only store events; host.Step takes them up in its input phase, before
 * components update, so a check on a queued event needs a Step first. Events for one finger are
 * spread over frames, while different fingers advance side by side. InputState is reached through
 * static calls and shared by the tests, which is why the fixture resets it before and after each
 * one.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiButton.h"
#include "support/EngineTest.h"
#include "support/TestGlobals.h"

using namespace engine;

namespace {

// Notes in each update what a game component would see of the primary pointer.
class PointerWatcher : public Component {
public:
    std::vector<std::string> seen;

protected:
    void OnUpdate() override {
        // Read during the update, so the journal also proves the order within a frame: a tap has
        // to give "pressed" in the very frame that takes it up.
        std::string s = InputState::PointerPressed() ? "pressed" : "-";
        if (InputState::PointerReleased()) s += "+released";
        seen.push_back(s);
    }
};

class InputStateTest : public EngineTest {
protected:
    InputStateTest() { ResetGlobals(); }
    ~InputStateTest() override { ResetGlobals(); }

    // The phase of each touch this frame, as "id:phase@x,y".
    static std::vector<std::string> Frame() {
        // Indexed by the numeric value of the phase, so the names must stay in the order of the
        // enum.
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended"};
        std::vector<std::string> out;
        for (const auto& t : InputState::Touches())
            out.push_back(std::to_string(t.id) + ":" + names[static_cast<int>(t.phase)] + "@" +
                          std::to_string(static_cast<int>(t.position.x)) + "," +
                          std::to_string(static_cast<int>(t.position.y)));
        return out;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(InputStateTest, ATapBeginsInOneFrameEndsInTheNextAndIsGoneAfter) {
    auto& watcher = host.CreateObject("watcher").Add<PointerWatcher>();
    InputState::QueueTap(100, 200);
    EXPECT_EQ(InputState::TouchCount(), 0) << "queued events wait for the next frame's input phase";
    host.Step(0.02);
    EXPECT_EQ(Frame(), (Lines{"0:Began@100,200"}));
    EXPECT_TRUE(InputState::PointerHeld());
    EXPECT_TRUE(InputState::AnyPressed());
    EXPECT_EQ(InputState::LastPressFrame(), host.FrameCount());
    host.Step(0.02);
    EXPECT_EQ(Frame(), (Lines{"0:Ended@100,200"}));
    EXPECT_FALSE(InputState::PointerHeld());
    EXPECT_FALSE(InputState::AnyPressed());
    host.Step(0.02);
    EXPECT_EQ(InputState::TouchCount(), 0);
    // The last position outlives the touch that set it.
    EXPECT_EQ(InputState::PointerPosition(), (Vector2{100, 200}));
    EXPECT_EQ(watcher.seen, (Lines{"pressed", "-+released", "-"}));
}

TEST_F(InputStateTest, AHeldTouchIsStationaryUntilItMovesOrLifts) {
    InputState::QueuePointerDown({10, 10});
    host.Step(0.02);
    host.Step(0.02);
    EXPECT_EQ(Frame(), (Lines{"0:Stationary@10,10"}));
    InputState::QueuePointerMove({10, 10}); // no distance: still stationary
    host.Step(0.02);
    EXPECT_EQ(Frame(), (Lines{"0:Stationary@10,10"}));
    InputState::QueuePointerMove({40, 5});
    host.Step(0.02);
    EXPECT_EQ(Frame(), (Lines{"0:Moved@40,5"}));
    // delta is the way covered since the previous frame: 40 - 10 and 5 - 10. It falls back to zero
    // in a frame without movement.
    EXPECT_EQ(InputState::GetTouch(0).delta, (Vector2{30, -5}));
    host.Step(0.02);
    EXPECT_EQ(Frame(), (Lines{"0:Stationary@40,5"}));
    EXPECT_EQ(InputState::GetTouch(0).delta, (Vector2{0, 0}));
    // The lift carries its own position, and a changed one still reads as Ended, not Moved.
    InputState::QueuePointerUp({41, 5});
    host.Step(0.02);
    EXPECT_EQ(Frame(), (Lines{"0:Ended@41,5"}));
}

TEST_F(InputStateTest, ADragQueuedAtOnceMovesOneStepPerFrameAndFingersAreIndependent) {
    // 66 over 3 steps gives 22 a frame. With the down and the up the drag takes five frames, and
    // the sixth finds no touch.
    InputState::QueueDrag({0, 0}, {66, 0}, 3);
    InputState::QueueTap(500, 500, 1);
    std::vector<Lines> frames;
    for (int i = 0; i < 6; ++i) {
        host.Step(0.02);
        frames.push_back(Frame());
    }
    EXPECT_EQ(frames, (std::vector<Lines>{{"0:Began@0,0", "1:Began@500,500"},
                                          {"0:Moved@22,0", "1:Ended@500,500"},
                                          {"0:Moved@44,0"},
                                          {"0:Moved@66,0"},
                                          {"0:Ended@66,0"},
                                          {}}));
}

TEST_F(InputStateTest, StrayMovesAndUpsAreDroppedAndASecondDownIsAMove) {
    InputState::QueuePointerMove({1, 1});
    InputState::QueuePointerUp({1, 1});
    host.Step(0.02);
    EXPECT_EQ(InputState::TouchCount(), 0);
    InputState::QueuePointerDown({5, 5});
    host.Step(0.02);
    // The finger has not lifted since the first down, so PointerPressed must stay false below.
    InputState::QueuePointerDown({9, 5});
    host.Step(0.02);
    EXPECT_EQ(Frame(), (Lines{"0:Moved@9,5"}));
    EXPECT_FALSE(InputState::PointerPressed());
}

TEST_F(InputStateTest, KeyPressesLastOneFrameAndARepeatedKeyTakesTheNext) {
    InputState::QueueKey("Space");
    InputState::QueueKey("Return");
    // The second Space waits a frame because the first one already fills this frame; Return,
    // queued between them, is not held back.
    InputState::QueueKey("Space");
    host.Step(0.02);
    EXPECT_EQ(InputState::KeysPressed(), (Lines{"Space", "Return"}));
    EXPECT_TRUE(InputState::AnyPressed());
    EXPECT_FALSE(InputState::PointerPressed());
    host.Step(0.02);
    EXPECT_TRUE(InputState::KeyPressed("Space"));
    EXPECT_FALSE(InputState::KeyPressed("Return"));
    host.Step(0.02);
    EXPECT_FALSE(InputState::AnyKeyPressed());
}

TEST_F(InputStateTest, AQueuedClickPressesTheButtonWithATouchAndSkipsAGoneButton) {
    InputState::SetScreenSize(800, 600);
    auto& button = host.CreateObject("ok").Add<UiButton>();
    int clicks = 0;
    // The phase is checked inside the action, because that is the one place where the test runs
    // while the click is being delivered.
    button.AddClickAction([&] {
        ++clicks;
        EXPECT_EQ(host.CurrentPhase(), Phase::Input);
    });
    InputState::QueueClick(button.GetHandle<UiButton>());
    host.Step(0.02);
    EXPECT_EQ(clicks, 1);
    // The click's touch lands at the centre of the 800 by 600 screen set above.
    EXPECT_EQ(Frame(), (Lines{"0:Began@400,300"}));

    InputState::QueuePointerDown({1, 1}); // a finger already down: the click still presses
    // Two frames let the first click's touch lift and the new finger land before the next click is
    // queued.
    StepFrames(2);
    InputState::QueueClick(button.GetHandle<UiButton>());
    host.Step(0.02);
    EXPECT_EQ(clicks, 2);

    InputState::QueueClick(button.GetHandle<UiButton>());
    // The queue was given a handle, not the button itself, so a button destroyed before the event
    // is taken up leaves the click with nothing to press.
    button.GetObject().Destroy();
    StepFrames(3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputStateTest, ResetForgetsTouchesQueuedEventsAndTheScreenSize) {
    // A width of 0 reads back as 1.
    InputState::SetScreenSize(0, 10);
    EXPECT_EQ(InputState::ScreenWidth(), 1);
    InputState::QueuePointerDown({1, 1});
    host.Step(0.02);
    // Queued after the step, so Reset meets both a touch that is down and a key still waiting; the
    // next step must bring up neither.
    InputState::QueueKey("A");
    InputState::Reset();
    host.Step(0.02);
    EXPECT_EQ(InputState::TouchCount(), 0);
    EXPECT_FALSE(InputState::AnyKeyPressed());
    // Back to the default size of 1080 by 1920, whose centre is 540,960.
    EXPECT_EQ(InputState::ScreenCentre(), (Vector2{540, 960}));
}

} // namespace
