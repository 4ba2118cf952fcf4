/*
 * Checks how the two scene commands hand over to a SceneLoader and whether the block goes on
 * behind them. Run builds a block of the command and a trace, Start executes it, and stepping
 * frames lets the load finish. LoadScene stops the block unless the scene does not exist, while
 * ReloadScene lets it go on first and then replaces the active scene.
 */
#include "story/runtime/commands/LoadScene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/AssetStore.h"
#include "engine/ContentDelivery.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/commands/ReloadScene.h"
#include "story/runtime/commands/SceneLoader.h"

using namespace Quillon;

namespace {

// The episode "Episode1" (built here; the package of tests/fixtures/sceneloader has a plain scene of
// that name too) with its flowchart, and the scenes "Next" and "Chapter" in the content.
class SceneCommandTest : public StoryFlowchartFixture {
protected:
    SceneCommandTest() {
        // The delivery is reset to the fixture folder before it is attached to the host, so the
        // scenes come from that folder.
        engine::ContentDelivery::Reset(std::filesystem::path(STORIES_FIXTURES) / "sceneloader");
        engine::ContentDelivery::Shared().Attach(host);
        picture = engine::AssetStore::Shared().Load<engine::Sprite>("sprites/loading");
    }
    // Runs a block of the command and a trace.
    template <class T>
    T& Run() {
        // The command is returned before anything runs, so a test can still set its scene name.
        // The trace behind it shows through the journal whether the block went on.
        Block& block = flowchart->AddBlock("Main");
        T& command = block.AddCommand<T>();
        command.loadingImage = picture;
        block.AddCommand<TraceCommand>(journal, "after");
        return command;
    }
    // A fatal assertion needs a function returning void, and it leaves only this helper, not the
    // calling test.
    void Start() { ASSERT_TRUE(flowchart->ExecuteBlock(flowchart->FindBlock("Main"))); }
    bool In(const std::string& scene) const { return host.FindScene(scene) != nullptr; }

    std::shared_ptr<engine::Sprite> picture;
};

TEST_F(SceneCommandTest, LoadSceneHandsTheSceneAndPictureToTheLoaderAndDoesNotGoOn) {
    auto& next = flowchart->AddVariable<StringVariable>("next", "Next");
    // The name comes from a variable here, while the next test sets the literal value, so both
    // forms of the operand are used.
    Run<LoadScene>()._sceneName.ref = next.GetHandle<StringVariable>();
    Start();
    SceneLoader* loader = host.Find<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->sceneToLoad, "Next") << "the operand's value: its variable";
    EXPECT_EQ(loader->loadingTexture, picture);
    EXPECT_TRUE(journal.empty());
    StepFrames(10);
    EXPECT_TRUE(In("Next"));
    EXPECT_FALSE(In("Episode1")) << "the new scene ends the flowchart";
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneCommandTest, LoadSceneOfASceneThatIsNotThereLetsTheStoryGoOnWhereItIs) {
    Run<LoadScene>()._sceneName.val = "Nowhere";
    Start();
    StepFrames(10);
    // The missing scene is treated as a step that is over: the trace runs and the old scene stays.
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    EXPECT_TRUE(In("Episode1"));
    EXPECT_EQ(host.Find<SceneLoader>(), nullptr) << "nothing covers the screen";
}

TEST_F(SceneCommandTest, ReloadSceneGoesOnAndThenLoadsTheActiveSceneAfresh) {
    Run<ReloadScene>();
    Start();
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    SceneLoader* loader = host.Find<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->sceneToLoad, "Episode1");
    StepFrames(10);
    // The scene now comes from the package. Its marker is there, and the flowchart that the
    // fixture had added to the built scene is not.
    EXPECT_NE(host.FindByName("EpisodeMarker"), nullptr);
    EXPECT_EQ(host.FindByName("Flowchart"), nullptr) << "what the old copy held is gone";
}

} // namespace
