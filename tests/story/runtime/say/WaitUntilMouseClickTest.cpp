/*
 * Drives the click waiter frame by frame through its two uses: the hint that appears by itself
 * after ten idle seconds, and a requested wait with a minimum time and an optional callback. The
 * constructor makes one waiter, and the checks watch its hint child. A tap hides the hint and
 * starts the idle clock again; during a requested wait it also calls back, once the minimum is
 * over.
 */
#include "story/runtime/say/WaitUntilMouseClick.h"

#include "engine/input/InputState.h"
#include "support/EngineTest.h"

namespace {

class WaitUntilMouseClickTest : public EngineTest {
protected:
    WaitUntilMouseClickTest() {
        host.CreateScene("Episode1");
        hint = &Make("Hint");
        StepFrames(1);
    }
    // The child is created before the component, so that it is there to be taken as Content, and
    // starts inactive so that a visible hint is the waiter's doing.
    WaitUntilMouseClick& Make(const std::string& name) {
        auto& object = host.CreateObject(name);
        auto& content = host.CreateObject("Tap", &object);
        content.Activate(false);
        return object.Add<WaitUntilMouseClick>();
    }
    bool HintShows() const { return hint->Content && hint->Content->IsActiveSelf(); }
    void Tap() {
        engine::InputState::QueueTap(540, 960);
        StepFrames(1, 0.1);
    }
    WaitUntilMouseClick* hint = nullptr;
};

TEST_F(WaitUntilMouseClickTest, OneInstancePerSceneTakesItsFirstChild) {
    EXPECT_EQ(WaitUntilMouseClick::instance.Get(), hint);
    ASSERT_TRUE(hint->Content);
    EXPECT_EQ(hint->Content->Name(), "Tap");
    auto& second = Make("Another");
    // The second waiter's object is marked for destruction as soon as it is made; this pointer
    // must not be used after the frame stepped below.
    auto* secondObject = &second.GetObject();
    EXPECT_TRUE(secondObject->IsDestroying());
    StepFrames(1);
    EXPECT_EQ(WaitUntilMouseClick::instance.Get(), hint);
}

TEST_F(WaitUntilMouseClickTest, TheHintShowsAfterTenIdleSecondsAndTheNextTapHidesIt) {
    StepFrames(99, 0.1); // 9.9 s
    EXPECT_FALSE(HintShows());
    StepFrames(3, 0.1);
    EXPECT_TRUE(HintShows());
    EXPECT_TRUE(hint->idle);
    Tap();
    EXPECT_FALSE(HintShows());
    EXPECT_FALSE(hint->idle);
    StepFrames(95, 0.1);
    EXPECT_FALSE(HintShows()) << "the tap started the idle clock again";
}

TEST_F(WaitUntilMouseClickTest, WhileAFullScreenPanelIsOpenTheHintNeverShows) {
    hint->show = false;
    // 30 s, three times the idle time. None of it counts: 9.5 s after reopening there is still no
    // hint, and after 10.5 s there is.
    StepFrames(300, 0.1);
    EXPECT_FALSE(HintShows());
    hint->show = true;
    StepFrames(95, 0.1);
    EXPECT_FALSE(HintShows()) << "the clock starts when the panel closes";
    StepFrames(10, 0.1);
    EXPECT_TRUE(HintShows());
}

TEST_F(WaitUntilMouseClickTest, AWaitIgnoresTapsBeforeItsMinimumAndCallsBackOnce) {
    int calls = 0;
    hint->WaitClickStart(3, [&] { ++calls; });
    Tap();
    StepFrames(10, 0.1);
    Tap(); // 1.2 s
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(HintShows());
    // 3.2 s in all. The two early taps are not kept for later, so passing the minimum shows the
    // hint without a call.
    StepFrames(20, 0.1); // past 3 s
    EXPECT_TRUE(HintShows());
    EXPECT_EQ(calls, 0);
    Tap();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(HintShows());
    Tap();
    EXPECT_EQ(calls, 1);
}

TEST_F(WaitUntilMouseClickTest, AWaitWithoutCompletionOnlyShowsAndHides) {
    hint->WaitClickStart(0, nullptr);
    StepFrames(1);
    EXPECT_TRUE(HintShows());
    Tap();
    EXPECT_FALSE(HintShows());
}

TEST_F(WaitUntilMouseClickTest, AKeyPressCountsAsATap) {
    int calls = 0;
    hint->WaitClickStart(1, [&] { ++calls; });
    StepFrames(11, 0.1);
    engine::InputState::QueueKey("space");
    StepFrames(1, 0.1);
    EXPECT_EQ(calls, 1);
}

} // namespace
