// An episode scene's sound at its start: the saved music and ambience put back on a resume, the
// scene's own music on a fresh start.
#include "story/scene/SceneMusicManager.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "flowchart/QuillonManager.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/runtime/MusicFixture.h"
#include "story/runtime/audio/PlayAmbianceSound.h"
#include "story/runtime/audio/StopAmbiance.h"

namespace {

// The catalogue holds two pieces of music and one ambience. Saves refer to sounds by name, so
// "night" and "rain" can be found again, while a name outside these lists cannot.
class SceneMusicTest : public MusicFixture {
protected:
    SceneMusicTest() {
        auto& catalogue = host.CreateObject("StoryDB").Add<StoryDB>();
        catalogue.music = {theme, night};
        catalogue.sfx = {rain};
    }

    // The scene's music manager waking with its scene, its music set as the document sets it.
    SceneMusicManager& Wake(Clip sceneMusic) {
        engine::Object& object = host.CreateObject("Music");
        // Kept inactive until musicClip is set, so that activation finds the scene's music already
        // there.
        object.Activate(false);
        auto& scene = object.Add<SceneMusicManager>();
        scene.musicClip = std::move(sceneMusic);
        object.Activate(true);
        return scene;
    }
    // A saved block that is not empty marks an episode in progress; the fresh-start test below
    // writes an empty one instead.
    void Resuming() { Save().savedBlock = "Main"; }
    // A new run of the app: the framework's manager and its sources are gone with the old process.
    void NewRun() {
        Quillon::QuillonManager::instance->GetObject().Destroy();
        StepFrames(1);
        // Sounds of the earlier run would otherwise still count among those started in the new
        // one.
        engine::SoundOutput::ClearLog();
    }
};

TEST_F(SceneMusicTest, AResumedEpisodePlaysTheSavedMusicAndAmbienceAtTheStorysVolume) {
    Resuming();
    Save().musicID = "night";
    Save().soundID = "rain";
    Save().storySound = 0.5f;
    auto& scene = Wake(theme);
    music = Quillon::MusicManager::Existing();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(scene.musicClip, night) << "kept in the component";
    EXPECT_EQ(scene.soundClip, rain);
    EXPECT_EQ(Playing(Ambience()), "rain");
    EXPECT_EQ(Playing(Music()), "night") << "not the scene's own music, and at once: nothing played before";
    // The one saved value, 0.5, has to reach both the music and the ambience.
    EXPECT_EQ(Music().Volume(), 0.5f);
    EXPECT_EQ(Ambience().Volume(), 0.5f);
    EXPECT_EQ(Started(), (std::vector<std::string>{"night", "rain"}));
}

TEST_F(SceneMusicTest, AFreshEpisodePlaysTheScenesMusicAndForgetsWhatTheLastOnePlayed) {
    Save().savedBlock = std::string(); // the last episode ended
    // Both names are in the catalogue, so only the empty saved block keeps them from being played.
    // They must also be blanked in the save, or a later resume could bring them back.
    Save().musicID = "night";
    Save().soundID = "rain";
    Wake(theme);
    Advance(1.05);
    EXPECT_EQ(Playing(Music()), "theme");
    EXPECT_EQ(Playing(Ambience()), "");
    EXPECT_EQ(Save().musicID, "");
    EXPECT_EQ(Save().soundID, "");
}

TEST_F(SceneMusicTest, AStoppedAmbienceIsNotStartedAgainOnAResume) {
    Resuming();
    Quillon::Block& block = flowchart->AddBlock("Main");
    block.AddCommand<Quillon::PlayAmbianceSound>().soundClip = rain;
    block.AddCommand<Quillon::StopAmbiance>();
    // The block starts the rain and then stops it, so the save must end up without an ambience. No
    // music was saved, which leaves the scene's own theme for the next run.
    ASSERT_TRUE(flowchart->ExecuteBlock(&block));
    Advance(1.1);

    NewRun();
    Wake(theme);
    Advance(1.1);
    EXPECT_EQ(Started(), std::vector<std::string>{"theme"}) << "no ambience";
}

TEST_F(SceneMusicTest, SavedMusicTheCatalogueLacksGivesTheScenesMusic) {
    Resuming();
    Save().musicID = "gone";
    Save().soundID = "gone too";
    auto& scene = Wake(theme);
    Advance(1.05);
    EXPECT_EQ(Playing(Music()), "theme");
    // Wake gives the scene music but no ambience, so there is nothing to fall back on here and the
    // clip stays null.
    EXPECT_EQ(scene.soundClip, nullptr);
    EXPECT_TRUE(log.Mentions("the saved music gone is not in the catalogue"));
    EXPECT_TRUE(log.Mentions("the saved ambience gone too is not in the catalogue"));
}

TEST_F(SceneMusicTest, WithoutAStoryTheScenesMusicPlaysAtFullVolume) {
    // Empties the service slots, so no story can supply a saved volume and the music plays at 1.
    common::ServiceRegistry::ResetAll();
    Wake(theme);
    Advance(1.05);
    EXPECT_EQ(Playing(Music()), "theme");
    EXPECT_EQ(Music().Volume(), 1);
}

} // namespace
