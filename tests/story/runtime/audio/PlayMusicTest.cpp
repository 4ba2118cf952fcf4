// Changing and stopping the story's music from a flowchart, and what the save keeps of it.
#include "story/runtime/audio/PlayMusic.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "story/runtime/MusicFixture.h"
#include "story/runtime/audio/StopMusic.h"

namespace {

using Quillon::PlayMusic;

class PlayMusicTest : public MusicFixture {
protected:
    // Appends to Main, so the order of calls in a test is the order of execution. The fade
    // defaults to 0 so that track and volume can be checked after a single frame.
    PlayMusic& Command(Clip clip, float fade = 0) {
        auto& command = block.AddCommand<PlayMusic>();
        command.musicClip = std::move(clip);
        command.fadeDuration = fade;
        return command;
    }
    // A failed ASSERT in here returns from this helper only; the calling test still goes on to its
    // own checks.
    void Run() {
        ASSERT_TRUE(flowchart->ExecuteBlock(&block));
        StepFrames(1);
    }

    Quillon::Block& block = flowchart->AddBlock("Main");
};

TEST_F(PlayMusicTest, PlaysAtTheStorysVolumeRecordsTheTrackAndGoesOn) {
    Save().storySound = 0.5f;
    auto& command = Command(nullptr);
    command.soundClip = night; // played when no music clip is set
    command.volume = 0.8f;
    command.atTime = -3;
    block.AddCommand<TraceCommand>(journal, "next");
    Run();
    EXPECT_EQ(Playing(Music()), "night");
    // The two volumes multiply: the command's 0.8 times the story's 0.5 gives 0.4, compared with
    // float tolerance.
    EXPECT_FLOAT_EQ(Music().Volume(), 0.4f);
    EXPECT_LT(Music().Time(), 0.1) << "a start before the clip's beginning is its beginning";
    EXPECT_EQ(Save().musicID, "night");
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
}

TEST_F(PlayMusicTest, TheTrackPlayingAlreadyChangesOnlyTheRecordAndTheVolume) {
    // Started directly, past the command, so the save's record is not written by a PlayMusic
    // command before the one under test.
    music->PlayMusic(theme, true, 0, 0, 1);
    Advance(2);
    Save().musicID = "something else";
    Save().storySound = 0.3f;
    Command(theme, 1);
    Run();
    // The single entry comes from the direct call above; a restart by the command would add a
    // second "theme". The one-second fade it asks for is not begun either.
    EXPECT_EQ(Started(), std::vector<std::string>{"theme"});
    EXPECT_FALSE(music->IsFadingMusic());
    EXPECT_FLOAT_EQ(Music().Volume(), 0.3f);
    EXPECT_EQ(Save().musicID, "theme");
}

TEST_F(PlayMusicTest, WithoutAnOpenStoryItPlaysAtFullVolumeAndSaysWhere) {
    common::ServiceRegistry::ResetAll(); // no story is current
    block.AddCommand<TraceCommand>(journal, "first");
    Command(theme);
    Run();
    // The trace command takes position 0, so PlayMusic stands at zero-based position 1, matching
    // the number in the warning.
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "PlayMusic Failed at : 1"));
    EXPECT_EQ(Playing(Music()), "theme");
    EXPECT_EQ(Music().Volume(), 1);
}

TEST_F(PlayMusicTest, WithoutAClipNothingChangesAndTheBlockGoesOn) {
    music->PlayMusic(theme, true, 0, 0, 1);
    Save().musicID = "theme";
    // With both musicClip and soundClip unset there is no fallback to play, so the running theme
    // and its record must survive.
    Command(nullptr);
    block.AddCommand<TraceCommand>(journal, "next");
    Run();
    EXPECT_EQ(Playing(Music()), "theme");
    EXPECT_EQ(Save().musicID, "theme");
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
}

TEST_F(PlayMusicTest, StopMusicFadesOutAndTheSaveStillNamesTheTrack) {
    Command(theme);
    block.AddCommand<Quillon::StopMusic>();
    block.AddCommand<TraceCommand>(journal, "next");
    Run();
    EXPECT_EQ(journal, std::vector<std::string>{"next"}) << "the fade does not hold the block";
    // The fade has 1.05 seconds to end. Unlike the ambience's id, the music's id is kept after the
    // stop.
    Advance(1.05);
    EXPECT_EQ(Playing(Music()), "");
    EXPECT_EQ(Save().musicID, "theme");
}

TEST_F(PlayMusicTest, TheImportersSetterTakesTheClipAndWhetherItRepeats) {
    auto& command = Command(nullptr);
    command.LoadData(std::vector<std::any>{night, false});
    EXPECT_EQ(command.musicClip, night);
    EXPECT_FALSE(command.loop);
    // A lone string has neither the right type nor the right count, so the night set by the call
    // before must remain.
    command.LoadData(std::vector<std::any>{std::string("night")});
    EXPECT_EQ(command.musicClip, night) << "refused, unchanged";
    EXPECT_TRUE(log.Mentions("expected a music clip and whether it repeats"));
}

} // namespace
