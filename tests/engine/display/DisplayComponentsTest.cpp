/*
 * Loads a document whose three roots hold a camera, a canvas with a fade, and a picture with
 * further display components. It checks the loaded values and references, then compares the
 * written scene with the original JSON. A second test builds a canvas and a camera directly and
 * follows the canvas's effective mode when the camera is destroyed.
 */
#include "engine/display/DisplayComponents.h"

#include <gtest/gtest.h>

#include "engine/SceneDocument.h"
#include "engine/display/ColourGrade.h"
#include "engine/display/MotionGraph.h"
#include "engine/display/ParticleFx.h"
#include "engine/display/Placement.h"
#include "engine/display/SceneCamera.h"
#include "engine/display/ScreenFade.h"
#include "engine/display/WorldSprite.h"
#include "engine/ui/UiCanvas.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class DisplayComponentsTest : public EngineTest {
protected:
    DisplayComponentsTest() {
        RegisterDisplayComponents(registry);
        // No locator is set in this fixture, so the assets are put in by hand under the keys the
        // document uses.
        assets.Put("sprites/room", std::make_shared<Sprite>(Sprite{"room", 1324, 2048, "", ""}));
        assets.Put("materials/grey", std::make_shared<Material>(Material{"grey"}));
    }
    Json Fixture() { return SceneDocument::ReadFile(std::string(STORIES_FIXTURES) + "/documents/display.json"); }

    ComponentRegistry registry;
    AssetStore assets;
    SceneDocument documents{registry, assets};
};

TEST_F(DisplayComponentsTest, DocumentLoadsCamerasCanvasesAndFadesAndWritesBackUnchanged) {
    Scene& scene = host.CreateScene("episode");
    const Json original = Fixture();
    auto roots = documents.Load(original, scene, "display.json");
    ASSERT_EQ(roots.size(), 3u);

    // No frame has run yet, so the camera must already become the main one during the load.
    auto* camera = SceneCamera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->OrthographicSize(), 6.5f);
    EXPECT_EQ(camera->Position(), (Vector3{0.5f, 0, -10}));
    EXPECT_EQ(camera->depth, -1);
    EXPECT_TRUE(camera->GetObject().Get<ColourGrade>()->IsGrey());

    auto* canvas = roots[1]->Get<UiCanvas>();
    EXPECT_EQ(canvas->renderMode, UiCanvas::RenderMode::ScreenCamera);
    // The canvas and the camera sit in different roots, and the reference must resolve to the very
    // instance that Main returned.
    EXPECT_EQ(canvas->camera.Get(), camera);
    EXPECT_EQ(canvas->sortOrder, 5);
    auto* fade = roots[1]->Get<ScreenFade>();
    EXPECT_EQ(fade->Alpha(), 0.25f);
    EXPECT_EQ(fade->Texture()->colour, Colour::White());
    auto* picture = roots[2]->Get<WorldSprite>();
    EXPECT_EQ(picture->sprite, assets.Find<Sprite>("sprites/room"));
    EXPECT_EQ(picture->material->name, "grey");
    EXPECT_TRUE(picture->flipX);
    EXPECT_EQ(picture->Alpha(), 0.5f);
    EXPECT_EQ(roots[2]->Get<MotionGraph>()->StateName(), "Hidden");
    EXPECT_EQ(roots[2]->Get<ParticleFx>()->duration, 2.5);

    // The whole JSON is compared, so a field that is dropped or altered on writing fails here even
    // if no check above reads it.
    EXPECT_EQ(documents.Write(scene), original);
}

TEST_F(DisplayComponentsTest, ACameraCanvasWhoseCameraIsGoneDrawsAsAnOverlay) {
    auto& canvas = host.CreateObject("canvas").Add<UiCanvas>();
    auto& camera = host.CreateObject("camera").Add<SceneCamera>();
    canvas.renderMode = UiCanvas::RenderMode::ScreenCamera;
    // The canvas keeps a handle, which lets it notice that the camera has been destroyed.
    canvas.camera = camera.GetHandle<SceneCamera>();
    EXPECT_EQ(canvas.EffectiveMode(), UiCanvas::RenderMode::ScreenCamera);
    camera.GetObject().Destroy();
    StepFrames(1);
    // Nothing here sets renderMode again: the effective mode is worked out from the setting
    // together with whether the camera still exists.
    EXPECT_EQ(canvas.EffectiveMode(), UiCanvas::RenderMode::ScreenOverlay);
}

} // namespace
