/*
 * Checks how long objects live under three components: a second DistributionForks disappears while
 * the first moves to a persistent scene, an object with DontDestroy is kept the same way, and
 * DestroyOnDisable ends its object after deactivation.
 */
#include "story/runtime/forks/DistributionForks.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "support/EngineTest.h"
#include "widgets/DestroyOnDisable.h"
#include "widgets/DontDestroy.h"

using namespace engine;

namespace {

class DistributionForksTest : public EngineTest {};

TEST_F(DistributionForksTest, FirstOneSurvivesSceneChangesAndLaterOnesGo) {
    host.CreateScene("menuNew");
    auto& first = host.CreateObject("Forks").Add<DistributionForks>();
    host.CreateObject("Forks").Add<DistributionForks>();
    auto& kept = host.CreateObject("Music");
    kept.Add<DontDestroy>();
    // The outcome is read after one step, by which time the duplicate must be gone from the
    // scenes.
    host.Step(0.02);
    EXPECT_EQ(DistributionForks::Instance.Get(), &first);
    EXPECT_TRUE(first.GetObject().GetScene()->IsPersistent());
    EXPECT_TRUE(kept.GetScene()->IsPersistent());
    EXPECT_EQ(host.FindAll<DistributionForks>().size(), 1u);
}

TEST_F(DistributionForksTest, DestroyOnDisableGoesWhenDeactivated) {
    auto& object = host.CreateObject("Toast");
    object.Add<DestroyOnDisable>();
    // Taken while the object is alive, because only the handle may be read once the object is
    // gone.
    auto handle = object.GetHandle();
    object.Activate(false);
    host.Step(0.02);
    EXPECT_FALSE(handle);
}

} // namespace
