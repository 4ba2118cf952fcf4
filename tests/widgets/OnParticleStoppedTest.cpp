/*
 * Checks what happens when a particle effect stops, whether it runs out or is stopped by hand. The
 * hook runs its action if one is set, using it up, and otherwise raises its click event. Separate
 * counters for the two show which way each stop went.
 */
#include "widgets/OnParticleStopped.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// An effect of 0.5 s with the completion hook, on frames of 0.05 s.
class OnParticleStoppedTest : public EngineTest {
protected:
    OnParticleStoppedTest() {
        auto& object = host.CreateObject("Burst");
        fx = &object.Add<ParticleFx>();
        fx->duration = 0.5;
        hook = &object.Add<OnParticleStopped>();
        hook->m_OnClick.Subscribe([this] { ++clicks; });
    }
    void Seconds(double s) { StepFrames(static_cast<int>(s / 0.05 + 0.5), 0.05); }

    ParticleFx* fx;
    OnParticleStopped* hook;
    int runs = 0, clicks = 0;
    LogCapture log;
};

TEST_F(OnParticleStoppedTest, ActionRunsOnceWhenTheEffectEndsByItself) {
    hook->action = [this] { ++runs; };
    fx->Play();
    // Nine frames end one short of the 0.5 s effect; the next two carry it past its end.
    Seconds(0.45);
    EXPECT_EQ(runs, 0);
    Seconds(0.1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.Count("System has stopped!"), 1);
    fx->Stop(); // no longer playing: no second notice
    Seconds(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(OnParticleStoppedTest, AUsedActionDoesNotContinueTheSameFlowOnALaterStop) {
    hook->action = [this] { ++runs; };
    fx->Play();
    fx->Stop();
    EXPECT_EQ(runs, 1);
    fx->Play();
    Seconds(0.6);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(clicks, 1) << "without an action the stop is announced instead";
}

TEST_F(OnParticleStoppedTest, AnActionMaySetTheNextOne) {
    hook->action = [this] {
        ++runs;
        // Set while the first action is still running, this one must survive the clean-up of that
        // stop and wait for the next: 1 + 10 = 11.
        hook->action = [this] { runs += 10; };
    };
    fx->Play();
    fx->Stop();
    fx->Play();
    fx->Stop();
    EXPECT_EQ(runs, 11);
}

TEST_F(OnParticleStoppedTest, HookGoneWithItsObjectHearsNothing) {
    hook->action = [this] { ++runs; };
    fx->Play();
    // Only the hook goes; the effect lives on and can still stop, so its subscription must go too.
    hook->Destroy();
    host.Step(0.05);
    fx->Stop();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(fx->Stopped().Count(), 0u);
}

} // namespace
