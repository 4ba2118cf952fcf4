/*
 * Runs SceneLoader through host frames and checks when assets are let go, when the new scene
 * replaces the old one and what a failed load leaves behind. The fixture attaches the shared
 * content delivery to the host, opens "Chapter" and installs a handler that gathers scene names in
 * `handed`. The tests start a load, step 1/60 s frames until the host finds no loader, then look
 * at the host's scenes, the log and the failure count. Nothing moves unless the host is stepped,
 * so the frame counts are exact.
 */
#include "story/runtime/commands/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetStore.h"
#include "engine/ContentDelivery.h"
#include "engine/EngineComponents.h"
#include "engine/Sprite.h"
#include "story/StoryComponents.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

using namespace Quillon;

namespace {

// A small package (tests/fixtures/sceneloader): the scenes "Chapter", "Next", "menuNew" and "Broken"
// (a document naming a type nobody registered), a loading picture, an asset nobody holds, and a build
// order. The player is in "Chapter" when a test begins.
class SceneLoaderTest : public EngineTest {
protected:
    SceneLoaderTest() {
        // Types are registered before "Chapter" is read, because a scene document that names an
        // unregistered type does not load.
        engine::RegisterEngineComponents();
        ::RegisterStory();
        engine::ContentDelivery::Reset(std::filesystem::path(STORIES_FIXTURES) / "sceneloader");
        engine::ContentDelivery::Shared().Attach(host);
        EXPECT_TRUE(host.LoadScene("Chapter"));
        // The handler is static and captures this fixture, so each constructor points it at its
        // own `handed`.
        SceneLoader::AddHandler = [this](const std::string& scene) { handed.push_back(scene); };
    }

    static std::shared_ptr<const engine::Sprite> Picture() {
        return engine::AssetStore::Shared().Load<engine::Sprite>("sprites/loading");
    }
    SceneLoader* Loader() const { return host.Find<SceneLoader>(); }
    bool In(const std::string& scene) const { return host.FindScene(scene) != nullptr; }
    // Steps until no loader is left (at most `frames`); the frames it took, -1 when it stayed.
    int UntilTheLoaderIsGone(int frames = 20) {
        // Looks before it steps: a loader that is already gone gives 0, one that goes during the
        // third step gives 3. Callers therefore accept 0 and above.
        for (int i = 0; i <= frames; ++i) {
            if (!Loader()) return i;
            host.Step(1.0 / 60);
        }
        return -1;
    }

    LogCapture log;
    std::vector<std::string> handed;
};

struct PictureCase {
    const char* name;
    bool picture;
    int releasedAfter; // frames until assets are let go and the scene is asked for
};

class SceneLoaderPictureTest : public SceneLoaderTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(SceneLoaderPictureTest, LoadsOnlyOnceAFrameHasEndedAndThePictureIsDrawnThenGoesWithTheNewScene) {
    const PictureCase& c = GetParam();
    engine::AssetStore::Shared().Load<engine::Sprite>("sprites/unused"); // held by the store alone
    // `made` is used before the first step only. Afterwards the loader is looked up again, since
    // it may have gone with the scene change.
    SceneLoader& made = SceneLoader::LoadScene("Next", c.picture ? Picture() : nullptr);
    EXPECT_EQ(made.GetObject().Name(), "SceneLoader");
    EXPECT_TRUE(made.GetObject().GetScene()->IsPersistent()) << "it outlives the scene it leaves";

    // With a picture the limit is 2, so the loop checks frame 1 and the step after it is frame 2,
    // when the assets go. Without one the limit is 1, the loop is skipped and the assets go on the
    // very first frame.
    for (int frame = 1; frame < c.releasedAfter; ++frame) {
        host.Step(1.0 / 60);
        EXPECT_TRUE(engine::AssetStore::Shared().IsLoaded("sprites/unused")) << "frame " << frame;
        EXPECT_TRUE(In("Chapter"));
    }
    host.Step(1.0 / 60);
    EXPECT_FALSE(engine::AssetStore::Shared().IsLoaded("sprites/unused"));
    if (c.picture) {
        ASSERT_NE(Loader(), nullptr);
        EXPECT_TRUE(Loader()->displayedImage) << "the picture was on the screen first";
        EXPECT_EQ(Loader()->Cover(), Picture().get());
    }

    EXPECT_GE(UntilTheLoaderIsGone(), 0);
    EXPECT_TRUE(In("Next"));
    EXPECT_FALSE(In("Chapter"));
    EXPECT_EQ(handed, std::vector<std::string>{"Next"}) << "the new scene goes to the keeper of loaded scenes";
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneLoaderPictureTest,
                         testing::Values(PictureCase{"WithAPicture", true, 2},
                                         PictureCase{"WithoutAPicture", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoaderTest, AMissingOrBrokenSceneLeavesThePlayerInTheSceneTheyAreIn) {
    for (const char* scene : {"Nowhere", "Broken"}) {
        SCOPED_TRACE(scene);
        // Declared inside the loop, so the expected count of 1 holds for each scene by itself.
        int failed = 0;
        SceneLoader::LoadScene(scene, Picture(), [&failed] { ++failed; });
        EXPECT_GE(UntilTheLoaderIsGone(), 0) << "the loading picture does not stay over the screen";
        EXPECT_TRUE(In("Chapter"));
        EXPECT_EQ(host.ActiveSceneName(), "Chapter");
        EXPECT_EQ(failed, 1) << "the caller goes on";
        // Only the start of the message is compared, which lets the two scenes fail for different
        // reasons.
        EXPECT_TRUE(log.Mentions(std::string("Scene ") + scene + " cannot be loaded: "));
        EXPECT_TRUE(handed.empty());
    }
}

TEST_F(SceneLoaderTest, AScriptedLoadFailureBeforeTheSceneChangeKeepsTheOpenScene) {
    // The package does hold "Next", so the failure comes from the script alone and the logged
    // reason can be compared word for word.
    engine::ContentDelivery::Shared().Script(engine::ContentCall::LoadScene, "Next", {{}, "no connection", 7});
    int failed = 0;
    SceneLoader::LoadScene("Next", nullptr, [&failed] { ++failed; });
    EXPECT_GE(UntilTheLoaderIsGone(), 0);
    EXPECT_TRUE(In("Chapter"));
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Scene Next cannot be loaded: no connection"));
}

TEST_F(SceneLoaderTest, ABuildIndexLoadsTheSceneAtThatPlaceOfTheBuildOrder) {
    SceneLoader::LoadScene(1, Picture());
    EXPECT_GE(UntilTheLoaderIsGone(), 0);
    EXPECT_TRUE(In("Next"));

    // "Next" is open by now, so finding it again below shows that the failed index did not close
    // the current scene.
    SceneLoader::LoadScene(9, Picture());
    EXPECT_GE(UntilTheLoaderIsGone(), 0) << "an index past the build order lets the loader go";
    EXPECT_TRUE(In("Next"));
    EXPECT_TRUE(log.Mentions("No scene has the build index 9"));
}

} // namespace
