/*
 * Checks that world position, rotation and scale combine an object's local values with those of
 * its ancestors, and that the world setters work back to matching local values.
 */
#include "engine/display/Placement.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

using namespace engine;

namespace {

class PlacementTest : public EngineTest {};

void ExpectNear(Vector3 actual, Vector3 expected) {
    // Turning and scaling floats leaves small rounding errors, so each component is compared
    // within a tolerance.
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST_F(PlacementTest, WorldValuesComposeThroughParentsAndSkipObjectsWithoutOne) {
    auto& root = host.CreateObject("root");
    auto& rootPlace = Placement::Of(root);
    rootPlace.localPosition = {10, 0, 0};
    rootPlace.localRotation = {0, 0, 90};
    rootPlace.localScale = {2, 2, 1};
    auto& bare = host.CreateObject("bare", &root); // no placement: passes its parent's through
    auto& leaf = host.CreateObject("leaf", &bare);
    auto& leafPlace = Placement::Of(leaf);
    leafPlace.localPosition = {1, 0, 3};
    leafPlace.localRotation = {0, 45, 10};

    ExpectNear(Placement::WorldPositionOf(bare), {10, 0, 0});
    // Scaling comes first, then turning, then moving: (1, 0, 3) becomes (2, 0, 3), then (0, 2, 3),
    // then (10, 2, 3).
    ExpectNear(leafPlace.WorldPosition(), {10, 2, 3}); // scaled by 2, turned a quarter
    ExpectNear(leafPlace.WorldRotation(), {0, 45, 100});
    ExpectNear(leafPlace.WorldScale(), {2, 2, 1});
    // A second call to Of returns the placement the object already has.
    EXPECT_EQ(&Placement::Of(leaf), &leafPlace);
}

TEST_F(PlacementTest, SetWorldValuesInvertTheParents) {
    auto& parent = host.CreateObject("parent");
    auto& p = Placement::Of(parent);
    p.localPosition = {-3, 4, 0};
    p.localRotation = {0, 0, 30};
    p.localScale = {0.5f, 2, 1};
    auto& child = Placement::Of(host.CreateObject("child", &parent));

    child.SetWorldPosition({7, -1, 2});
    child.SetWorldRotation({0, 0, 5});
    ExpectNear(child.WorldPosition(), {7, -1, 2});
    // The wanted 5 degrees minus the parent's 30 leaves -25 as the local angle.
    ExpectNear(child.localRotation, {0, 0, -25});

    p.localScale = {0, 1, 1}; // no inverse on x: the child sits on the parent's origin there
    child.SetWorldPosition({100, 4, 0});
    EXPECT_EQ(child.localPosition.x, 0);
}

} // namespace
