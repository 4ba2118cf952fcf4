/*
 * Checks how the current camera is picked and how a camera's position and rotation map onto its
 * object's placement. Main needs both the tag and an enabled camera; MainOrFirst takes that one if
 * it exists, otherwise another camera, or null when there is none. Positions go in and out in
 * world space, while the placement stores them relative to the parent.
 */
#include "engine/display/SceneCamera.h"

#include <gtest/gtest.h>

#include "engine/display/Placement.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class SceneCameraTest : public EngineTest {};

TEST_F(SceneCameraTest, MainIsTheTaggedActiveCameraAndMainOrFirstFallsBack) {
    EXPECT_EQ(SceneCamera::MainOrFirst(), nullptr);
    auto& other = host.CreateObject("other").Add<SceneCamera>();
    EXPECT_EQ(SceneCamera::Main(), nullptr);
    EXPECT_EQ(SceneCamera::MainOrFirst(), &other);

    auto& mainObject = host.CreateObject("main");
    mainObject.SetTag("MainCamera");
    auto& main = mainObject.Add<SceneCamera>();
    EXPECT_EQ(SceneCamera::Main(), &main);
    EXPECT_EQ(SceneCamera::MainOrFirst(), &main);

    main.Enable(false);
    EXPECT_EQ(SceneCamera::Main(), nullptr);
    EXPECT_EQ(SceneCamera::MainOrFirst(), &other);
}

TEST_F(SceneCameraTest, PositionAndRotationAreItsObjectsWorldPlacement) {
    auto& rig = host.CreateObject("rig");
    Placement::Of(rig).localPosition = {1, 2, 0};
    auto& camera = host.CreateObject("camera", &rig).Add<SceneCamera>();
    EXPECT_EQ(camera.Position(), (Vector3{1, 2, 0}));

    camera.SetPosition({0.4f, 2, -10});
    camera.SetRotation({0, 0, 15});
    // The rig stands at (1, 2, 0), so world (0.4, 2, -10) is stored as local (-0.6, 0, -10).
    EXPECT_EQ(camera.GetObject().Get<Placement>()->localPosition, (Vector3{-0.6f, 0, -10}));
    EXPECT_EQ(camera.Rotation(), (Vector3{0, 0, 15}));
    // A negative size is held at 0.
    camera.SetOrthographicSize(-1);
    EXPECT_EQ(camera.OrthographicSize(), 0);
}

} // namespace
