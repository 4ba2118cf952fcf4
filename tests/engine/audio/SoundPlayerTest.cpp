/*
 * Steps a host through frames of chosen length and checks how a SoundPlayer's clip time, playing
 * state and one-shots respond. Every start also leaves an entry in the global SoundOutput log,
 * which the tests read for the start time and volume used. The clips last 1 s and 0.25 s, so a few
 * frames reach their ends. Since the log and the listener volume are shared, the fixture resets
 * the globals before and after each test.
 */
#include "engine/audio/SoundPlayer.h"

#include <gtest/gtest.h>

#include "engine/audio/SoundOutput.h"
#include "support/EngineTest.h"
#include "support/TestGlobals.h"

using namespace engine;

namespace {

class SoundPlayerTest : public EngineTest {
protected:
    SoundPlayerTest() {
        ResetGlobals();
        player = &host.CreateObject("Music").Add<SoundPlayer>();
        player->SetClip(theme);
    }
    ~SoundPlayerTest() override { ResetGlobals(); }

    // Default member initialisers run before the constructor body, so the body can already hand
    // this clip to the player.
    std::shared_ptr<AudioClip> theme = std::make_shared<AudioClip>(AudioClip{"theme", 1.0});
    std::shared_ptr<AudioClip> click = std::make_shared<AudioClip>(AudioClip{"click", 0.25});
    SoundPlayer* player;
};

TEST_F(SoundPlayerTest, TimeRunsOnRealFrameTimeAndAClipStopsAtItsEndOrWraps) {
    host.SetTimeScale(0); // a paused game still plays its music
    player->Play();
    EXPECT_EQ(player->Time(), 0);
    // Three frames of 0.25 s reach 0.75 although the time scale is 0. The fourth reaches the
    // clip's 1 s, which stops the source and puts its time back to 0.
    StepFrames(3, 0.25);
    EXPECT_DOUBLE_EQ(player->Time(), 0.75);
    StepFrames(1, 0.25);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Time(), 0);

    player->loop = true;
    player->SetPitch(2);
    player->Play();
    StepFrames(3, 0.3); // 0.6 s of clip time a frame: 1.8 s wraps to 0.8
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->Time(), 0.8, 1e-9);
}

TEST_F(SoundPlayerTest, PauseHoldsStopRewindsAndASetTimeIsWhereTheNextStartBegins) {
    player->Play();
    StepFrames(2, 0.2);
    player->Pause();
    StepFrames(3, 0.2);
    EXPECT_TRUE(player->IsPaused());
    EXPECT_NEAR(player->Time(), 0.4, 1e-9);
    player->Resume();
    EXPECT_TRUE(player->IsPlaying());
    // The three paused frames added nothing, so playback goes on from 0.4.
    EXPECT_NEAR(player->Time(), 0.4, 1e-9);

    player->Play(); // a playing source restarts
    EXPECT_EQ(player->Time(), 0);
    player->SetTime(0.5);
    // A restart goes to 0, as above, unless a time was set since the last start; here it begins at
    // 0.5.
    player->Play();
    EXPECT_EQ(player->Time(), 0.5);
    player->SetTime(9);
    EXPECT_EQ(player->Time(), 1.0) << "clamped to the clip";
    player->Stop();
    EXPECT_EQ(player->Time(), 0);
    player->Resume(); // nothing to resume after a stop
    EXPECT_FALSE(player->IsPlaying());

    const auto& log = SoundOutput::Log();
    // The four starts are the first Play, the Resume at 0.4, the restart at 0 and the start at
    // 0.5. The Resume after Stop adds no entry.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_NEAR(log[1].startTime, 0.4, 1e-9);
    EXPECT_EQ(log[3].startTime, 0.5);
}

TEST_F(SoundPlayerTest, EveryStartIsLoggedWithTheVolumeHeardThroughTheListener) {
    std::vector<std::string> heard;
    SoundOutput::OnStarted().Subscribe([&](const SoundOutput::Started& s) { heard.push_back(s.clip); });
    SoundOutput::SetVolume(0.5f);
    player->SetVolume(0.8f);
    player->loop = true;
    player->Play();
    SoundOutput::SetVolume(0);
    EXPECT_TRUE(SoundOutput::IsSilent());
    EXPECT_EQ(player->AudibleVolume(), 0);
    // The one-shot's 0.5 is multiplied by the source's 0.8, giving a volume of 0.4. The listener
    // at 0 makes it inaudible, yet the start is still logged and announced.
    player->PlayOnce(click, 0.5f);

    const auto& log = SoundOutput::Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].clip, "theme");
    EXPECT_EQ(log[0].source, "Music");
    // The source's 0.8 times the listener's 0.5 at the moment of starting; muting the listener
    // later does not change the entry.
    EXPECT_FLOAT_EQ(log[0].audibleVolume, 0.4f);
    EXPECT_TRUE(log[0].loop);
    EXPECT_FALSE(log[0].once);
    EXPECT_TRUE(log[1].once);
    EXPECT_FLOAT_EQ(log[1].volume, 0.4f);
    EXPECT_EQ(log[1].audibleVolume, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"theme", "click"}));
    SoundOutput::SetVolume(3);
    EXPECT_EQ(SoundOutput::Volume(), 1);
}

TEST_F(SoundPlayerTest, AOneShotLastsItsClipAndLeavesTheSourceAlone) {
    player->PlayOnce(click);
    // A null clip is ignored, so the count below stays at 1.
    player->PlayOnce(nullptr);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->OnceCount(), 1);
    StepFrames(1, 0.2);
    EXPECT_EQ(player->OnceClips(), std::vector<std::string>{"click"});
    // After 0.2 s the 0.25 s clip was still listed; at 0.4 s it is over and drops out.
    StepFrames(1, 0.2);
    EXPECT_EQ(player->OnceCount(), 0);
    EXPECT_TRUE(player->OnceClips().empty());
    EXPECT_EQ(player->Clip(), theme);
}

TEST_F(SoundPlayerTest, DisablingOrAnotherClipStopsAndNothingPlaysWithoutAClip) {
    player->Play();
    player->SetClip(theme); // the same clip changes nothing
    EXPECT_TRUE(player->IsPlaying());
    player->Enable(false);
    EXPECT_FALSE(player->IsPlaying());
    player->Enable(true);
    player->Play();
    player->SetClip(click);
    EXPECT_FALSE(player->IsPlaying());
    player->SetClip(nullptr);
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    // The two starts are the first Play and the one after enabling again. Enabling alone starts
    // nothing, and Play without a clip logs nothing.
    EXPECT_EQ(SoundOutput::Log().size(), 2u);
}

// A component that starts the music from its own update, as game code does.
class Starter : public Component {
public:
    SoundPlayer* player = nullptr;

protected:
    void OnUpdate() override {
        if (player && !player->IsPlaying()) player->Play();
    }
};

TEST_F(SoundPlayerTest, AStartDuringAFrameCountsTimeFromTheNextFrame) {
    auto& starter = host.CreateObject("starter").Add<Starter>();
    starter.player = player;
    // The start happens during this frame's update, so the frame's 0.25 s is not counted and the
    // clip does not begin partly played.
    StepFrames(1, 0.25);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Time(), 0);
    StepFrames(1, 0.25);
    EXPECT_EQ(player->Time(), 0.25);
}

TEST_F(SoundPlayerTest, PlayOnStartStartsWithTheComponent) {
    auto& hub = host.CreateObject("Hub").Add<SoundPlayer>();
    hub.SetClip(theme);
    // Set before the first frame, because that is when the component starts and the flag takes
    // effect.
    hub.playOnStart = true;
    StepFrames(1);
    EXPECT_TRUE(hub.IsPlaying());
    ASSERT_EQ(SoundOutput::Log().size(), 1u);
    EXPECT_EQ(SoundOutput::Log()[0].source, "Hub");
}

} // namespace
