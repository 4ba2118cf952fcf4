// The framework's music manager: one music track and one ambience at a time, changed over fades,
// and sounds on sources of their own.
#include "story/runtime/audio/MusicManager.h"

#include <gtest/gtest.h>

#include "flowchart/QuillonManager.h"
#include "story/runtime/MusicFixture.h"

namespace {

class MusicManagerTest : public MusicFixture {};

TEST_F(MusicManagerTest, LivesOnTheFrameworkManagersObjectWithItsThreeSources) {
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(&music->GetObject(), &Quillon::QuillonManager::Instance()->GetObject());
    EXPECT_EQ(Quillon::MusicManager::Instance(), music) << "one manager";
    EXPECT_EQ(Music().channel, "music");
    EXPECT_EQ(Ambience().channel, "ambience");
    EXPECT_EQ(music->audioSourceSoundEffect->channel, "");
    EXPECT_TRUE(Music().loop && Ambience().loop);
}

TEST_F(MusicManagerTest, StoppingWithoutAManagerMakesNone) {
    Quillon::QuillonManager::instance.Get()->GetObject().Destroy();
    // The frame lets the destruction finish, so the stop below meets no manager at all. The last
    // check reads the stored handle through instance.Get(), so the check itself does not go
    // through Instance().
    StepFrames(1);
    Quillon::MusicManager::StopMusicAndAmbiance();
    EXPECT_EQ(Quillon::MusicManager::Existing(), nullptr);
    EXPECT_EQ(Quillon::QuillonManager::instance.Get(), nullptr);
}

TEST_F(MusicManagerTest, MusicStartsAtOnceWithoutAFadeAndAfterTheOldTrackFadedOutWithOne) {
    music->PlayMusic(theme, true, 0, 5, 0.8f);
    EXPECT_EQ(Playing(Music()), "theme");
    EXPECT_EQ(Music().Volume(), 0.8f);
    EXPECT_EQ(Music().Time(), 5);

    // The 1 s belongs to the fade-out of the old track: after 0.5 s the volume is half of 0.8, so
    // about 0.4, and at 1.05 s the fade is over. The new track then starts at the full 0.8 with no
    // fade-in of its own.
    music->PlayMusic(night, false, 1, 0, 0.8f);
    Advance(0.5);
    EXPECT_EQ(Playing(Music()), "theme") << "the old track fades out first";
    EXPECT_NEAR(Music().Volume(), 0.4f, 0.05f);
    Advance(0.55);
    EXPECT_EQ(Playing(Music()), "night");
    EXPECT_EQ(Music().Volume(), 0.8f) << "the volume it had before the fade";
    EXPECT_FALSE(Music().loop);
    EXPECT_FALSE(music->IsFadingMusic());
}

TEST_F(MusicManagerTest, TheTrackPlayingAlreadyIsNotStartedAgain) {
    music->PlayMusic(theme, true, 0, 0, 1);
    Advance(2);
    // Neither request for the clip that already plays may restart it, with a fade or without one.
    // The position therefore runs on to 2 + 1 = 3 s, and the list of started tracks keeps its
    // single entry.
    music->PlayMusic(theme, true, 1, 0, 1);
    music->PlayMusic(theme, true, 0, 0, 1);
    Advance(1);
    EXPECT_EQ(Started(), std::vector<std::string>{"theme"});
    EXPECT_NEAR(Music().Time(), 3, 0.1) << "it plays on from where it was";
}

TEST_F(MusicManagerTest, ALaterChangeReplacesOneUnderWay) {
    music->PlayMusic(theme, true, 0, 0, 1);
    music->PlayMusic(night, true, 1, 0, 1);
    Advance(0.5);
    // The fade-out of the first track is half done here, with the second still waiting. Waiting
    // 1.1 s outlasts both the 0.5 s that remain and a fresh fade of 1 s, so the test does not
    // settle which of the two applies.
    music->PlayMusic(rain, true, 1, 0, 1);
    Advance(1.1);
    EXPECT_EQ(Playing(Music()), "rain");
    EXPECT_EQ(Started(), (std::vector<std::string>{"theme", "rain"})) << "the track asked for in between never starts";

    // Asking for the track that plays while another is on its way keeps it.
    music->PlayMusic(theme, true, 1, 0, 1);
    Advance(0.5);
    // Asking for the playing track cancels the change under way: the fading flag drops and the
    // volume jumps back to 1 without a frame passing. The second after it shows that the cancelled
    // track does not start later.
    music->PlayMusic(rain, true, 1, 0, 1);
    EXPECT_FALSE(music->IsFadingMusic());
    EXPECT_EQ(Music().Volume(), 1);
    Advance(1);
    EXPECT_EQ(Playing(Music()), "rain");
}

TEST_F(MusicManagerTest, StoppedMusicFadesOutKeepsItsClipAndStartsAgainWhenAskedFor) {
    music->PlayMusic(theme, true, 0, 0, 1);
    // The stop takes no duration and fades over about 1 s: the track is still heard at 0.5 s and
    // silent by 1.05 s. It leaves the source at volume 0, so a later PlayMusic has to set the
    // volume itself.
    music->StopMusic();
    Advance(0.5);
    EXPECT_EQ(Playing(Music()), "theme");
    Advance(0.55);
    EXPECT_EQ(Playing(Music()), "");
    EXPECT_EQ(Music().Clip(), theme);
    EXPECT_EQ(Music().Volume(), 0);

    music->PlayMusic(theme, true, 0, 0, 1);
    EXPECT_EQ(Playing(Music()), "theme") << "a stopped track is not one that plays";
    EXPECT_EQ(Music().Volume(), 1);

    // Asked for again while it fades out, it stays.
    music->StopMusic();
    Advance(0.5);
    music->PlayMusic(theme, true, 1, 0, 1);
    Advance(1);
    EXPECT_EQ(Playing(Music()), "theme");
    EXPECT_EQ(Music().Volume(), 1);
}

TEST_F(MusicManagerTest, AnAmbienceIsHeardAtOnceAndReplacesAnotherAfterItFadedOut) {
    // PlayAmbianceSound takes no volume, so the source keeps the 0.6 set here. A change fades it
    // down and must put 0.6 back for the new sound, while a plain stop leaves it at 0.
    Ambience().SetVolume(0.6f);
    music->PlayAmbianceSound(rain, true, 1, 0);
    EXPECT_EQ(Playing(Ambience()), "rain") << "nothing to fade out first";
    music->PlayAmbianceSound(rain, true, 1, 0);
    EXPECT_EQ(Started(), std::vector<std::string>{"rain"}) << "started once";

    music->PlayAmbianceSound(street, true, 1, 0);
    Advance(0.5);
    EXPECT_EQ(Playing(Ambience()), "rain");
    Advance(0.55);
    EXPECT_EQ(Playing(Ambience()), "street");
    EXPECT_EQ(Ambience().Volume(), 0.6f);
    EXPECT_EQ(Started(), (std::vector<std::string>{"rain", "street"}));

    music->StopAmbiance();
    Advance(1.05);
    EXPECT_EQ(Playing(Ambience()), "");
    EXPECT_EQ(Ambience().Volume(), 0);
}

TEST_F(MusicManagerTest, SoundsPlayAtTheStorysVolumeOnSourcesThatGoOnceDone) {
    Save().storySound = 0.5f;
    music->PlaySound(knock, 1, false);
    music->PlaySound(door, 1, false);
    // The 0.2 does not show in the source's volume: all three sources stand at the story's 0.5.
    music->PlaySound(rain, 0.2f, true);
    music->PlaySound(nullptr, 1, false);
    ASSERT_EQ(music->_sources.size(), 3u) << "no source for no clip";
    for (auto& source : music->_sources) EXPECT_EQ(source->Volume(), 0.5f) << source->Clip()->name;

    Advance(1.5);
    EXPECT_EQ(music->_sources.size(), 2u) << "the knock is over";
    Advance(1.5);
    ASSERT_EQ(music->_sources.size(), 1u);
    EXPECT_EQ(music->_sources[0]->Clip(), rain) << "a looping sound plays on";
    // The list is checked first and the components a frame later, so a removal that completes at
    // the end of a frame is through before the count.
    StepFrames(1);
    EXPECT_EQ(music->GetObject().GetAll<engine::SoundPlayer>().size(), 4u)
        << "three sources of the manager and the loop";
}

TEST_F(MusicManagerTest, StoppingSoundsFadesOutTheOnesNamedOrAll) {
    music->PlaySound(rain, 1, true);
    music->PlaySound(street, 1, true);
    music->PlaySound(knock, 1, true);
    // One of the two names was never played and is simply passed over. The stopped source leaves
    // _sources at once, although its component lives on until the fade ends.
    music->StopSound({street, night});
    ASSERT_EQ(music->_sources.size(), 2u);
    // Index 4 is the street sound: the manager's own three sources take 0 to 2, and the sounds
    // follow in the order they were played, rain at 3, street at 4 and knock at 5.
    auto stopped = music->GetObject().GetAll<engine::SoundPlayer>()[4]->GetHandle<engine::SoundPlayer>();
    Advance(0.5);
    ASSERT_TRUE(stopped);
    EXPECT_NEAR(stopped->Volume(), 0.5f, 0.05f);
    Advance(0.6);
    EXPECT_FALSE(stopped) << "gone once quiet";

    // An empty list means every sound still playing, not none.
    music->StopSound({});
    EXPECT_TRUE(music->_sources.empty());
    Advance(1.1);
    EXPECT_EQ(music->GetObject().GetAll<engine::SoundPlayer>().size(), 3u);
}

TEST_F(MusicManagerTest, TheStorysVolumeReachesAChangeUnderWay) {
    music->PlayMusic(theme, true, 0, 0, 1);
    music->PlayAmbianceSound(rain, true, 0, 0);
    music->PlaySound(rain, 1, true);
    music->PlayMusic(night, true, 1, 0, 1);
    // The change of track is under way when the volume drops. The ambience and the sound follow
    // immediately, and the volume the fade would give back to the music must become 0 as well, or
    // the new track would come in at 1.
    music->SetStoryVolume(0);
    EXPECT_EQ(Ambience().Volume(), 0);
    EXPECT_EQ(music->_sources[0]->Volume(), 0);
    Advance(1.1);
    EXPECT_EQ(Playing(Music()), "night");
    EXPECT_EQ(Music().Volume(), 0) << "not the volume from before the fade";
}

TEST_F(MusicManagerTest, VolumeAndPitchMoveOverTheirTimeThenTheCompletionRuns) {
    music->PlayMusic(theme, true, 0, 0, 1);
    int done = 0;
    // The volume moves evenly from 1 to 0.2, so it passes 0.6 halfway. Its completion waits for
    // the end, while the pitch change below has no duration and runs its completion inside the
    // call, which is why done is 1 before any frame.
    music->SetAudioVolume(0.2f, 1, [&] { ++done; });
    music->SetAudioPitch(1.5f, 0, [&] { ++done; });
    EXPECT_EQ(Music().Pitch(), 1.5f) << "no time: at once";
    EXPECT_EQ(done, 1);
    Advance(0.5);
    EXPECT_NEAR(Music().Volume(), 0.6f, 0.05f);
    Advance(0.55);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.2f);
    EXPECT_EQ(done, 2);
}

} // namespace
