/*
 * Plays effects over stepped frames and counts their Stopped notices. A run gives one notice
 * whether it ends by its duration or by Stop, while a restart or the destruction of the object
 * gives none. Elapsed time follows the time scale and stands still while the object is inactive.
 */
#include "engine/display/ParticleFx.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

using namespace engine;

namespace {

class ParticleFxTest : public EngineTest {
protected:
    ParticleFxTest() {
        fx = &host.CreateObject("sparks").Add<ParticleFx>();
        fx->Stopped().Subscribe([this] { ++stops; });
    }
    ParticleFx* fx;
    int stops = 0;
};

TEST_F(ParticleFxTest, StopsAfterItsDurationOfScaledTimeWithOneNotice) {
    fx->duration = 0.5;
    StepFrames(1, 0.1);
    fx->Play();
    EXPECT_TRUE(fx->IsPlaying());
    // At half speed a 0.1 s frame adds 0.05 s, so nine frames give 0.45 and the tenth reaches the
    // 0.5 duration.
    host.SetTimeScale(0.5);
    StepFrames(9, 0.1);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_NEAR(fx->Elapsed(), 0.45, 1e-9);
    StepFrames(1, 0.1);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(stops, 1);
    StepFrames(20, 0.1);
    fx->Stop(); // already stopped: no second notice
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleFxTest, StopNoticesOnceAndRestartingIsNotAStop) {
    fx->looping = true;
    fx->duration = 0.1;
    fx->Play();
    StepFrames(30, 0.1);
    EXPECT_TRUE(fx->IsPlaying()) << "a looping effect never stops by itself";
    fx->Play();
    EXPECT_EQ(fx->Elapsed(), 0);
    EXPECT_EQ(stops, 0);
    fx->Stop();
    fx->Stop();
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleFxTest, AStopActionMayPlayItAgain) {
    fx->duration = 0.2;
    fx->Stopped().Subscribe([this] {
        // The fixture's counter was subscribed first and runs first, so the third stop already
        // sees 3 and does not play again.
        if (stops < 3) fx->Play();
    });
    fx->Play();
    StepFrames(20, 0.1);
    EXPECT_EQ(stops, 3);
}

TEST_F(ParticleFxTest, AnInactiveEffectHoldsAndADestroyedOneSaysNothing) {
    fx->duration = 0.3;
    fx->Play();
    StepFrames(2, 0.1);
    fx->GetObject().Activate(false);
    StepFrames(10, 0.1);
    EXPECT_TRUE(fx->IsPlaying());
    fx->GetObject().Activate(true);
    // The 0.2 s before the pause and the 0.2 s after it pass the 0.3 s duration; the ten inactive
    // frames did not count.
    StepFrames(2, 0.1);
    EXPECT_EQ(stops, 1);

    fx->Play();
    fx->GetObject().Destroy();
    StepFrames(10, 0.1);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleFxTest, PlayOnStartBeginsWhenTheComponentStarts) {
    auto& auto_ = host.CreateObject("ambient").Add<ParticleFx>();
    auto_.playOnStart = true;
    EXPECT_FALSE(auto_.IsPlaying());
    StepFrames(1);
    EXPECT_TRUE(auto_.IsPlaying());
}

} // namespace
