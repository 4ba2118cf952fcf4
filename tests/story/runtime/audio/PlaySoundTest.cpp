// Short sounds from a flowchart: played at the story's volume, waited for when asked, stopped by clip.
#include "story/runtime/audio/PlaySound.h"

#include <gtest/gtest.h>

#include "story/runtime/MusicFixture.h"
#include "story/runtime/audio/StopSound.h"

namespace {

using Quillon::PlaySound;

class PlaySoundTest : public MusicFixture {
protected:
    PlaySound& Sound(Clip clip, bool wait = false) {
        auto& command = block.AddCommand<PlaySound>();
        command.soundClip = std::move(clip);
        command.waitUntilFinished = wait;
        return command;
    }
    Quillon::Block& block = flowchart->AddBlock("Main");
};

TEST_F(PlaySoundTest, WaitingForATwoAndAHalfSecondSoundGoesOnTwoAndAHalfSecondsLater) {
    Sound(door, true);
    block.AddCommand<TraceCommand>(journal, "next");
    ASSERT_TRUE(flowchart->ExecuteBlock(&block));
    // The times straddle the clip's 2.5 seconds: 0.05 + 2.35 = 2.40 is still short of the end, and
    // the further 0.2 makes 2.60, just past it.
    StepFrames(1, 0.05);
    ASSERT_EQ(music->_sources.size(), 1u);
    EXPECT_EQ(Playing(*music->_sources[0]), "door");
    Advance(2.35);
    EXPECT_TRUE(journal.empty()) << "still sounding";
    Advance(0.2);
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Sound play?"));
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "yes play"));
}

TEST_F(PlaySoundTest, WithoutWaitingOrWithoutAClipTheBlockGoesOnAtOnce) {
    Sound(door);
    // The wait flag has nothing to wait for without a clip, so it must not hold the block.
    Sound(nullptr, true);
    block.AddCommand<TraceCommand>(journal, "next");
    ASSERT_TRUE(flowchart->ExecuteBlock(&block));
    StepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
    // The question is logged once for each of the two commands, the answer only for the one that
    // has a clip.
    EXPECT_EQ(log.Count("Sound play?"), 2);
    EXPECT_EQ(log.Count("yes play"), 1);
}

TEST_F(PlaySoundTest, AStoppedBlockDoesNotGoOnWhenTheSoundEnds) {
    Sound(door, true);
    block.AddCommand<TraceCommand>(journal, "next");
    ASSERT_TRUE(flowchart->ExecuteBlock(&block));
    StepFrames(1);
    block.Stop();
    // Three seconds outlast the 2.5-second door sound, so a continuation left over from the wait
    // would have shown up in the journal by now.
    Advance(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PlaySoundTest, SoundsPlayAtTheStorysVolumeAndStopSoundFadesOutTheOnesNamed) {
    Save().storySound = 0.5f;
    // Both sounds loop so that neither ends by itself; what happens to the rain is then the work
    // of StopSound.
    Sound(rain)._isLoop = true;
    Sound(street)._isLoop = true;
    block.AddCommand<Quillon::StopSound>().ConcreteClips = {rain};
    ASSERT_TRUE(flowchart->ExecuteBlock(&block));
    StepFrames(1);
    // The rain leaves _sources within the frame of the stop, before its fade is over, which puts
    // the street at index 0.
    ASSERT_EQ(music->_sources.size(), 1u);
    EXPECT_EQ(Playing(*music->_sources[0]), "street");
    EXPECT_EQ(music->_sources[0]->Volume(), 0.5f);
    Advance(1.1);
    // The player itself stays on the object until the fade ends. After 1.1 seconds four players
    // are left; a fifth would be the rain's.
    EXPECT_EQ(music->GetObject().GetAll<engine::SoundPlayer>().size(), 4u) << "the rain's source is gone";
}

} // namespace
