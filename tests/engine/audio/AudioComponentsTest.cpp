/*
 * Loads a document with two sound players into a scene, checks the values they received, runs a
 * frame and compares the written scene with the source JSON. The component types are registered
 * and the clip is stored before loading, because the document's references are resolved against
 * both.
 */
#include "engine/audio/AudioComponents.h"

#include <gtest/gtest.h>

#include "engine/SceneDocument.h"
#include "engine/audio/SoundPlayer.h"
#include "support/EngineTest.h"
#include "support/TestGlobals.h"

using namespace engine;

namespace {

class AudioComponentsTest : public EngineTest {
protected:
    AudioComponentsTest() {
        // Global state outlives a test, so it is reset here and again in the destructor.
        ResetGlobals();
        RegisterAudioComponents(registry);
        assets.Put("audio/theme", std::make_shared<AudioClip>(AudioClip{"theme", 30}));
    }
    ~AudioComponentsTest() override { ResetGlobals(); }

    ComponentRegistry registry;
    AssetStore assets;
    SceneDocument documents{registry, assets};
};

TEST_F(AudioComponentsTest, DocumentLoadsSoundPlayersAndWritesBackUnchanged) {
    const Json original = SceneDocument::ReadFile(std::string(STORIES_FIXTURES) + "/documents/audio.json");
    Scene& scene = host.CreateScene("menu");
    auto roots = documents.Load(original, scene, "audio.json");
    auto players = roots[0]->GetAll<SoundPlayer>();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]->Clip(), assets.Find<AudioClip>("audio/theme"));
    EXPECT_EQ(players[0]->Volume(), 0.5f);
    EXPECT_EQ(players[0]->Pitch(), 1.25f);
    EXPECT_EQ(players[0]->channel, "music");
    EXPECT_EQ(players[1]->channel, "") << "a source without a channel plays sounds";
    StepFrames(1);
    EXPECT_TRUE(players[0]->IsPlaying());
    // Written after a frame has run, so the fact that a player is now playing must not change the
    // document.
    EXPECT_EQ(documents.Write(scene), original);
}

} // namespace
