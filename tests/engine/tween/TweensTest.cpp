/*
 * Plays tweens frame by frame and checks the values they write, when they complete and what ends
 * them early. A tween reads its start through a getter, writes through a setter and is tied to a
 * target; it advances as the host steps, with no further call from the test. Most tests use linear
 * easing and frames of 0.1 s, so the expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"
#include "support/TestGlobals.h"

using namespace engine;

namespace {

// A component with one tweened value, so tweens have a real target that can be destroyed.
class Dial : public Component {
public:
    float value = 0;
    Vector3 position;
    int sets = 0;
};

class TweensTest : public EngineTest {
protected:
    TweensTest() {
        ResetGlobals();
        dial = &host.CreateObject("dial").Add<Dial>();
    }
    ~TweensTest() override { ResetGlobals(); }

    // Tweens the dial from the value it holds when the tween begins. The getter and setter keep a
    // bare pointer; it is the handle, given as the target, that lets the tween stop before that
    // pointer goes stale.
    std::shared_ptr<ValueTween<float>> TweenValue(float end, double duration) {
        Dial* d = dial;
        return Tweens::Float(
            d->GetHandle<Dial>(), [d] { return d->value; },
            [d](const float& v) {
                d->value = v;
                ++d->sets;
            },
            end, duration);
    }

    // Frames of 0.1 s, so times in tests read as tenths.
    void Tenths(int count) { StepFrames(count, 0.1); }

    Dial* dial = nullptr;
};

TEST_F(TweensTest, ReachesItsEndValueAndCompletesOnce) {
    int completions = 0;
    // Linear makes the value follow the time, so 0.5 s of 1 s gives 5 of 10.
    TweenValue(10, 1.0)->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tenths(5);
    EXPECT_NEAR(dial->value, 5, 1e-4);
    Tenths(5);
    EXPECT_FLOAT_EQ(dial->value, 10);
    EXPECT_EQ(completions, 1);
    Tenths(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweensTest, EveryEaseStartsAndEndsOnItsRange) {
    for (Ease ease : {Ease::Linear, Ease::InOutQuad, Ease::OutQuad, Ease::OutSine, Ease::OutBack, Ease::OutBounce}) {
        EXPECT_DOUBLE_EQ(Evaluate(ease, 0), 0) << static_cast<int>(ease);
        EXPECT_DOUBLE_EQ(Evaluate(ease, 1), 1) << static_cast<int>(ease);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7), 1.0); // overshoots before settling
    EXPECT_DOUBLE_EQ(Evaluate(Ease::Shake, 1), 0);
    const Curve curve({{0, 0}, {0.5f, 1}, {1, 0.25f}});
    // 0.25 lies halfway between the keys at 0 and 0.5, whose values are 0 and 1.
    EXPECT_FLOAT_EQ(static_cast<float>(Evaluate(Ease::Curve, 0.25, &curve)), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(Evaluate(Ease::Curve, 1, &curve)), 0.25f);
}

TEST_F(TweensTest, AuthoredCurveDecidesTheEndValue) {
    // The curve ends at 0.5, so the tween finishes halfway: 0 + 8 * 0.5 = 4.
    TweenValue(8, 1.0).get()->SetCurve(Curve({{0, 0}, {1, 0.5f}}));
    Tenths(10);
    EXPECT_FLOAT_EQ(dial->value, 4);
}

TEST_F(TweensTest, DelayHoldsTheStartAndReadsTheValueWhenItBegins) {
    dial->value = 1;
    TweenValue(3, 0.5)->SetEase(Ease::Linear).SetDelay(0.3);
    dial->value = 2; // changed before the delay ran out: the tween starts from here
    Tenths(3);
    EXPECT_FLOAT_EQ(dial->value, 2);
    Tenths(5);
    EXPECT_FLOAT_EQ(dial->value, 3);
}

TEST_F(TweensTest, ZeroDurationAppliesAtOnceAndCompletesWhenDriven) {
    int completions = 0;
    // The value is set while the tween is being made, but completion waits for the next step,
    // which leaves time to attach OnComplete.
    TweenValue(7, 0.0)->OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(dial->value, 7); // before any frame
    EXPECT_EQ(completions, 0);
    Tenths(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, KillStopsWhereItIsCompleteJumpsToTheEnd) {
    int killed = 0, completed = 0;
    // killed counts completions; it has to stay 0 because Kill ends a tween without calling
    // OnComplete.
    TweenValue(10, 1.0)->SetEase(Ease::Linear).OnComplete([&] { ++killed; });
    Tenths(3);
    EXPECT_EQ(Tweens::Kill(dial->GetHandle<Dial>()), 1);
    const float stopped = dial->value;
    Tenths(10);
    EXPECT_FLOAT_EQ(dial->value, stopped);
    EXPECT_EQ(killed, 0);

    TweenValue(-4, 1.0)->OnComplete([&] { ++completed; });
    Tenths(2);
    EXPECT_EQ(Tweens::Complete(dial->GetHandle<Component>()), 1); // same target through another handle type
    EXPECT_FLOAT_EQ(dial->value, -4);
    EXPECT_EQ(completed, 1);
    Tenths(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, LoopsRestartYoyoAndEndless) {
    struct Case {
        int loops;
        LoopKind kind;
        int tenths;
        float expected;
    };
    // One pass lasts ten tenths. After 15, Restart is halfway up again and Yoyo halfway back, so
    // both read 5. Yoyo ends at 0 after two passes and at 10 after three. At 17 tenths the endless
    // one has come back 7 of 10, which leaves 3.
    for (const Case& c : {Case{2, LoopKind::Restart, 15, 5}, Case{2, LoopKind::Restart, 20, 10},
                          Case{2, LoopKind::Yoyo, 15, 5}, Case{2, LoopKind::Yoyo, 20, 0},
                          Case{3, LoopKind::Yoyo, 30, 10}, Case{Tween::Endless, LoopKind::Yoyo, 17, 3}}) {
        Tweens::Kill(dial->GetHandle<Dial>());
        dial->value = 0;
        TweenValue(10, 1.0)->SetEase(Ease::Linear).SetLoops(c.loops, c.kind);
        Tenths(c.tenths);
        EXPECT_NEAR(dial->value, c.expected, 1e-3) << c.loops << " loops after " << c.tenths;
    }
    // Relies on the endless case being the last in the list above.
    EXPECT_TRUE(Tweens::IsTweening(dial->GetHandle<Dial>())); // the endless one plays on
    StepFrames(100, 0.1);
    EXPECT_TRUE(Tweens::IsTweening(dial->GetHandle<Dial>()));
}

TEST_F(TweensTest, SequenceAppendsJoinsAndRunsCallbacksInOrder) {
    std::vector<std::string> journal;
    auto other = std::make_shared<float>(0);
    auto sequence = Tweens::Sequence();
    // SetEase returns a reference to the tween, so shared_from_this is what gives the sequence a
    // pointer that shares ownership.
    sequence->Append(TweenValue(1, 0.5)->SetEase(Ease::Linear).shared_from_this());
    sequence->Join(Tweens::FromTo<float>(TweenTarget(other), 0, 2, 0.5, [other](const float& v) { *other = v; })
                       ->SetEase(Ease::Linear)
                       .shared_from_this());
    // Noting the dial's value shows that the callback runs after the first move has reached 1 and
    // before the second changes it.
    sequence->AppendCallback([&] { journal.push_back("middle at " + std::to_string(dial->value)); });
    sequence->Append(TweenValue(3, 0.5)->SetEase(Ease::Linear).shared_from_this());
    sequence->OnComplete([&] { journal.push_back("done"); });
    EXPECT_EQ(Tweens::ActiveCount(), 1u); // the sequence plays its tweens itself

    // 0.3 of 0.5 s is 0.6 of the way: 0.6 of 1 for the dial and 0.6 of 2 for other, which was
    // joined to the same stretch.
    Tenths(3);
    EXPECT_NEAR(dial->value, 0.6, 1e-3);
    EXPECT_NEAR(*other, 1.2, 1e-3);
    Tenths(4);
    EXPECT_NEAR(dial->value, 1.8, 1e-3); // 0.2 s into the second move, which starts from 1
    Tenths(5);
    EXPECT_FLOAT_EQ(dial->value, 3);
    EXPECT_FLOAT_EQ(*other, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"middle at " + std::to_string(1.0f), "done"}));
}

TEST_F(TweensTest, RestartingSequenceReplaysFromTheStart) {
    int callbacks = 0;
    auto sequence = Tweens::Sequence();
    sequence->Append(TweenValue(1, 0.5)->SetEase(Ease::Linear).shared_from_this());
    sequence->Append(TweenValue(2, 0.5)->SetEase(Ease::Linear).shared_from_this());
    sequence->AppendCallback([&] { ++callbacks; });
    sequence->SetLoops(2);
    // One pass takes 1 s, so this is 0.2 s into the second: 0.2 / 0.5 of the way from 0 to 1 is
    // 0.4.
    Tenths(12);
    EXPECT_NEAR(dial->value, 0.4, 1e-3); // the later move does not overwrite the first at loop start
    Tenths(8);
    EXPECT_FLOAT_EQ(dial->value, 2);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(TweensTest, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
    int completions = 0;
    // The count lives outside the dial, so it can still be read once the dial is gone.
    auto sets = std::make_shared<int>(0);
    Dial* d = dial;
    Tweens::Float(
        d->GetHandle<Dial>(), [d] { return d->value; },
        [d, sets](const float& v) {
            d->value = v; // a write after the teardown would be a use after free
            ++*sets;
        },
        10, 1.0)
        ->OnComplete([&] { ++completions; });
    Tenths(3);
    auto handle = dial->GetHandle<Dial>();
    dial->GetObject().Destroy(); // asked for now, torn down at the end of the frame
    Tenths(1);
    EXPECT_TRUE(handle.Empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(*sets, 3); // nothing was set in the frame of the destroy
    EXPECT_EQ(Tweens::Complete(handle), 0);
}

TEST_F(TweensTest, SequenceDropsATweenWhoseTargetWentAndPlaysTheRest) {
    auto other = std::make_shared<float>(0);
    bool done = false;
    auto sequence = Tweens::Sequence();
    sequence->Append(TweenValue(10, 1.0)->SetEase(Ease::Linear).shared_from_this());
    sequence->Join(Tweens::FromTo<float>(TweenTarget(other), 0, 1, 1.0, [other](const float& v) { *other = v; })
                       ->SetEase(Ease::Linear)
                       .shared_from_this());
    sequence->OnComplete([&] { done = true; });
    Tenths(2);
    // At 0.2 s the dial's tween loses its target. The nine frames below bring the total to 1.1 s,
    // past the end of the joined tween.
    dial->GetObject().Destroy();
    Tenths(9);
    EXPECT_FLOAT_EQ(*other, 1);
    EXPECT_TRUE(done);
}

TEST_F(TweensTest, ShakeSwingsAroundTheStartAndEndsThere) {
    Dial* d = dial;
    d->position = {1, 1, 0};
    float furthest = 0;
    Tweens::Shake(
        d->GetHandle<Dial>(), [d] { return d->position; },
        [d, &furthest](const Vector3& p) {
            d->position = p;
            furthest = std::max(furthest, std::abs(p.x - 1));
        },
        {0.5f, 0, 0}, 1.0);
    // Steps of 1/120 s sample the swing finely enough to catch a peak above 0.2. The strength
    // along x is 0.5, so x may stray no further than that from its start at 1.
    StepFrames(120, 1.0 / 120);
    EXPECT_GT(furthest, 0.2f);
    EXPECT_LE(furthest, 0.5f);
    EXPECT_EQ(d->position, (Vector3{1, 1, 0}));
}

TEST_F(TweensTest, TimeScaleAppliesUnlessUnscaled) {
    auto other = std::make_shared<float>(0);
    // At scale 0 the host's scaled time stands still, so of the two tweens only the unscaled one
    // moves during the ten frames.
    host.SetTimeScale(0);
    TweenValue(10, 1.0)->SetEase(Ease::Linear);
    Tweens::FromTo<float>(TweenTarget(other), 0, 1, 1.0, [other](const float& v) { *other = v; })
        ->SetEase(Ease::Linear)
        .SetUnscaledTime(true);
    Tenths(10);
    EXPECT_FLOAT_EQ(dial->value, 0);
    EXPECT_FLOAT_EQ(*other, 1);
}

} // namespace
