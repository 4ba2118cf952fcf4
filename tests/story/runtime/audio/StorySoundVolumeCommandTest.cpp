// The player's sound setting copied into the story's volume.
#include "story/runtime/audio/StorySoundVolumeCommand.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "story/runtime/MusicFixture.h"
#include "story/runtime/audio/PlayAmbianceSound.h"
#include "story/runtime/audio/PlayMusic.h"
#include "story/runtime/audio/PlaySound.h"

namespace {

class StorySoundVolumeCommandTest : public MusicFixture {
protected:
    // Takes the block as an argument because a test runs several in turn on one flowchart,
    // changing the player's setting between them.
    void Run(Quillon::Block& block) {
        ASSERT_TRUE(flowchart->ExecuteBlock(&block));
        StepFrames(1);
    }
};

TEST_F(StorySoundVolumeCommandTest, WithSoundOffTheStorysMusicAmbienceAndLaterSoundsAreSilent) {
    Quillon::Block& before = flowchart->AddBlock("Before");
    auto& first = before.AddCommand<Quillon::PlayMusic>();
    first.musicClip = theme;
    first.fadeDuration = 0;
    before.AddCommand<Quillon::PlayAmbianceSound>().soundClip = rain;
    Run(before);
    // Establishes full volume first, so that the silence checked later can only come from the
    // changed setting.
    ASSERT_EQ(Music().Volume(), 1);

    // The setting is a plain on or off: false becomes a story volume of 0, and true becomes 1
    // further down.
    Player::PlayerData().soundVolume = false;
    Quillon::Block& block = flowchart->AddBlock("Main");
    block.AddCommand<StorySoundVolumeCommand>();
    auto& later = block.AddCommand<Quillon::PlayMusic>();
    later.musicClip = night;
    // Without a fade the new track has its final volume after one frame.
    later.fadeDuration = 0;
    block.AddCommand<Quillon::PlaySound>().soundClip = knock;
    block.AddCommand<TraceCommand>(journal, "next");
    Run(block);
    EXPECT_EQ(Save().storySound, 0);
    EXPECT_EQ(Playing(Music()), "night");
    EXPECT_EQ(Music().Volume(), 0);
    // No command in Main names the ambience, so its 0 shows that the volume command also reaches
    // sources that are already playing.
    EXPECT_EQ(Ambience().Volume(), 0);
    // A silent sound still gets a source of its own; it is played at volume 0 and not skipped.
    ASSERT_EQ(music->_sources.size(), 1u);
    EXPECT_EQ(music->_sources[0]->Volume(), 0);
    EXPECT_EQ(journal, std::vector<std::string>{"next"});

    Player::PlayerData().soundVolume = true;
    Quillon::Block& again = flowchart->AddBlock("Again");
    again.AddCommand<StorySoundVolumeCommand>();
    Run(again);
    EXPECT_EQ(Save().storySound, 1);
    // Again holds nothing but the volume command, so the running music is raised in place without
    // being started anew.
    EXPECT_EQ(Music().Volume(), 1);
}

TEST_F(StorySoundVolumeCommandTest, WithoutAnOpenStoryItSaysSoAndTheBlockGoesOn) {
    common::ServiceRegistry::ResetAll();
    Quillon::Block& block = flowchart->AddBlock("Main");
    // The id is there to be found in the error text, which has to tell which story was meant.
    block.AddCommand<StorySoundVolumeCommand>().storyID = 7;
    block.AddCommand<TraceCommand>(journal, "next");
    Run(block);
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "StorySoundVolumeCommand Error : StoryID 7"));
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
}

} // namespace
