/*
 * Checks when coroutines started on a component advance, what ends them, and where in a frame they
 * resume. A routine runs inside StartRoutine up to its first wait, and Step then carries it on, so
 * the outcome follows from the step lengths a test passes. Disabling or destroying the owner stops
 * its routines. Results from workers come back through the host's main queue, which runs near the
 * end of a step.
 */
#include <gtest/gtest.h>

#include "engine/Host.h"
#include "engine/Task.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

class Runner : public Component {};

// Has no end of its own, so it must be stopped from outside. The coroutine keeps a reference to
// the counter, not a copy, so the counter has to outlive the last resume.
Routine Count(int& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame();
    }
}

Routine AfterScaled(double s, bool& done) {
    co_await Seconds(s);
    done = true;
}

Routine AfterReal(double s, bool& done) {
    co_await RealSeconds(s);
    done = true;
}

Routine Child(Journal& j) {
    j.push_back("child begins");
    co_await NextFrame();
    j.push_back("child ends");
}

Routine Parent(Journal& j) {
    j.push_back("parent begins");
    // Awaiting a routine runs the child at once up to its own wait, and holds this one until the
    // child has ended.
    co_await Child(j);
    j.push_back("parent ends");
}

// The wait comes first so that the exception is raised during a Step and not inside StartRoutine.
Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

} // namespace

class RoutineTest : public EngineTest {
protected:
    // The host belongs to the base class and is therefore ready when this initialiser runs. The
    // reference must not be used once its object has been destroyed.
    Runner& runner = host.CreateObject("runner").Add<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenOncePerFrame) {
    int counter = 0;
    runner.StartRoutine(Count(counter));
    EXPECT_EQ(counter, 1);
    // One count came from the start itself, so three frames give 1 + 3 = 4.
    StepFrames(3);
    EXPECT_EQ(counter, 4);
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    bool scaled = false, real = false;
    runner.StartRoutine(AfterScaled(1.0, scaled));
    runner.StartRoutine(AfterReal(1.0, real));
    host.SetTimeScale(0);
    // Sixty frames of 1/30 are two real seconds but no scaled time at all, so only the real wait
    // of one second can end.
    StepFrames(60, 1.0 / 30);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    host.SetTimeScale(1);
    // With scale 1, 29 frames make about 0.97 scaled seconds, just short of the wait. The
    // thirtieth completes it, which shows that nothing was counted while time stood still.
    StepFrames(29, 1.0 / 30);
    EXPECT_FALSE(scaled);
    host.Step(1.0 / 30);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, StopsWithItsOwnerDisabledOrDestroyed) {
    int counter = 0;
    runner.StartRoutine(Count(counter));
    runner.Enable(false);
    StepFrames(3);
    EXPECT_EQ(counter, 1);

    runner.Enable(true);
    // The counter stood at 1, and a fresh start adds one at once. Destroy is asked for before any
    // frame, so the three steps leave it at 2.
    runner.StartRoutine(Count(counter));
    runner.GetObject().Destroy();
    StepFrames(3);
    EXPECT_EQ(counter, 2);
}

TEST_F(RoutineTest, InactiveComponentStartsNothing) {
    int counter = 0;
    runner.GetObject().Activate(false);
    // The id 0 means that nothing was started: the body is not entered even up to its first wait.
    EXPECT_EQ(runner.StartRoutine(Count(counter)), 0u);
    EXPECT_EQ(counter, 0);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    Journal j;
    const RoutineId id = runner.StartRoutine(Parent(j));
    EXPECT_EQ(j, (Journal{"parent begins", "child begins"}));
    // One step is enough for both: the parent goes on in the same frame in which the child ends,
    // not one frame later.
    host.Step(0.01);
    EXPECT_EQ(j, (Journal{"parent begins", "child begins", "child ends", "parent ends"}));
    EXPECT_FALSE(host.IsRoutineRunning(id));
}

TEST_F(RoutineTest, StopRoutineAndConditionWait) {
    bool flag = false, resumed = false;
    // State is passed as parameters because a lambda's captures live in the lambda object, not in
    // the coroutine's own frame.
    auto routine = [](bool& flag, bool& resumed) -> Routine {
        co_await Until([&flag] { return flag; });
        resumed = true;
    };
    const RoutineId id = runner.StartRoutine(routine(flag, resumed));
    StepFrames(2);
    EXPECT_FALSE(resumed);
    flag = true;
    host.Step(0.01);
    EXPECT_TRUE(resumed);

    int counter = 0;
    const RoutineId counting = runner.StartRoutine(Count(counter));
    host.StopRoutine(counting);
    StepFrames(2);
    EXPECT_EQ(counter, 1);
    EXPECT_FALSE(host.IsRoutineRunning(id));
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndEnds) {
    LogCapture log;
    const RoutineId id = runner.StartRoutine(Throws());
    // The exception does not leave Step; it ends the routine and becomes an error entry in the
    // log.
    host.Step(0.01);
    EXPECT_FALSE(host.IsRoutineRunning(id));
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Routine failed: boom"));
}

// The phases of one frame, seen from components, routines, tweens and the main queue.
TEST_F(RoutineTest, FramePhasesRunInOrder) {
    Journal j;
    struct Phases : Component {
        // Set only after Add has returned. That works because the hooks overridden here run during
        // a Step, and none of them runs inside Add.
        Journal* j = nullptr;
        void OnFixedTick() override { j->push_back("fixed"); }
        void OnUpdate() override { j->push_back("update"); }
        void OnLateUpdate() override { j->push_back("late"); }
    };
    auto& p = host.CreateObject("p").Add<Phases>();
    p.j = &j;
    auto routine = [](Journal& j) -> Routine {
        co_await NextFrame();
        j.push_back("routine");
        co_await EndOfFrame();
        j.push_back("end of frame");
    };
    p.StartRoutine(routine(j));
    // The tween, input and queue callbacks are registered in another order than they run, so the
    // expected list shows the frame's order and not that of registration.
    host.SetTweenDriver([&] { j.push_back("tweens"); });
    host.QueueInput([&] { j.push_back("input"); });
    host.MainQueue().Post([&] { j.push_back("main queue"); });
    host.Step(0.02);
    EXPECT_EQ(j, (Journal{"input", "fixed", "update", "routine", "tweens", "late", "end of frame", "main queue"}));
}

TEST_F(RoutineTest, FixedTicksFollowScaledTime) {
    int ticks = 0;
    struct Ticker : Component {
        int* ticks = nullptr;
        void OnFixedTick() override { ++*ticks; }
    };
    host.CreateObject("t").Add<Ticker>().ticks = &ticks;
    // Fifty steps of 0.02 are one second, which gives fifty ticks.
    StepFrames(50, 0.02);
    EXPECT_EQ(ticks, 50);
    host.SetTimeScale(0);
    StepFrames(50, 0.02);
    EXPECT_EQ(ticks, 50);
    host.SetTimeScale(2);
    // At scale 2 a step of 0.05 counts as 0.1 scaled seconds. That is five ticks of 0.02 within a
    // single frame, so 50 becomes 55.
    host.Step(0.05);
    EXPECT_EQ(ticks, 55);
}

TEST_F(RoutineTest, WorkerResultReachesTheMainThreadInTheFrameItWasPosted) {
    TaskSource<int> source;
    Task<int> task = source.GetTask();
    std::vector<std::string> seen;
    task.Then(host.MainQueue(), [&](const Task<int>& t) { seen.push_back("main got " + std::to_string(t.Result())); });

    // Posted work waits until RunAll is called, so the test decides when the worker runs. It takes
    // two stages to reach the main thread: RunAll sets the result, and the next Step runs the
    // continuation.
    workers->Post([&] { source.SetResult(7); });
    host.Step(0.01);
    EXPECT_TRUE(seen.empty()) << "the worker has not run yet";
    workers->RunAll();
    EXPECT_TRUE(seen.empty()) << "continuations wait for the main queue";
    host.Step(0.01);
    EXPECT_EQ(seen, (std::vector<std::string>{"main got 7"}));
}

TEST_F(RoutineTest, RoutineWaitsForATask) {
    TaskSource<std::string> source;
    std::string got;
    // The task is taken by value so that the coroutine holds its own copy across the wait.
    auto routine = [](Task<std::string> t, std::string& got) -> Routine {
        co_await Until([t] { return t.IsDone(); });
        // A failed task is done too, so the routine has to tell the two outcomes apart before it
        // reads the result.
        got = t.IsCompleted() ? t.Result() : "failed: " + t.Error().message;
    };
    runner.StartRoutine(routine(source.GetTask(), got));
    host.Step(0.01);
    source.SetError("offline", 3);
    host.Step(0.01);
    EXPECT_EQ(got, "failed: offline");
}
