// Starting and stopping the story's ambience from a flowchart, and what the save keeps of it.
#include "story/runtime/audio/PlayAmbianceSound.h"

#include <gtest/gtest.h>

#include "story/runtime/MusicFixture.h"
#include "story/runtime/audio/StopAmbiance.h"

namespace {

class PlayAmbianceSoundTest : public MusicFixture {
protected:
    // The base fixture is constructed before this member, so flowchart already exists when the
    // block is added to it.
    Quillon::Block& block = flowchart->AddBlock("Main");
};

TEST_F(PlayAmbianceSoundTest, StartsAtTheStorysVolumeAndTheSaveNamesIt) {
    Save().storySound = 0.25f;
    auto& start = block.AddCommand<Quillon::PlayAmbianceSound>();
    start.soundClip = rain;
    start.musicClip = theme; // not what an ambience plays
    block.AddCommand<TraceCommand>(journal, "next");
    ASSERT_TRUE(flowchart->ExecuteBlock(&block));
    StepFrames(1);
    EXPECT_EQ(Playing(Ambience()), "rain");
    // The story's 0.25 arrives whole because the test sets no volume on the command; 0.25 is exact
    // in binary, so plain equality holds.
    EXPECT_EQ(Ambience().Volume(), 0.25f);
    EXPECT_EQ(Playing(Music()), "");
    EXPECT_EQ(Save().soundID, "rain");
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
}

TEST_F(PlayAmbianceSoundTest, StopAmbianceFadesItOutAndForgetsIt) {
    block.AddCommand<Quillon::PlayAmbianceSound>().soundClip = rain;
    block.AddCommand<Quillon::StopAmbiance>();
    block.AddCommand<TraceCommand>(journal, "next");
    ASSERT_TRUE(flowchart->ExecuteBlock(&block));
    StepFrames(1);
    // One frame in, the record is already empty and the block has gone on, while the source gets
    // another 1.05 seconds to fall silent: neither waits for the fade.
    EXPECT_EQ(Save().soundID, "");
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
    Advance(1.05);
    EXPECT_EQ(Playing(Ambience()), "");
}

} // namespace
