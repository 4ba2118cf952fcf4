/*
 * Checks that the listed objects take the toggle's state on waking and again when it changes, or
 * the opposite state when isReverse is set.
 */
#include "widgets/ToggleObject.h"

#include <gtest/gtest.h>

#include "engine/ui/UiToggle.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ToggleObjectTest : public EngineTest {};

TEST_F(ToggleObjectTest, ObjectsFollowTheToggleOrItsReverse) {
    for (bool reverse : {false, true}) {
        auto& object = host.CreateObject("Switch");
        object.Activate(false);
        auto& toggle = object.Add<UiToggle>();
        // Set silently before anything is awake, so the widget has to read the starting state
        // itself instead of waiting for a change.
        toggle.SetIsOnWithoutNotify(true);
        auto& widget = object.Add<ToggleObject>();
        widget.isReverse = reverse;
        auto& a = host.CreateObject("a");
        auto& b = host.CreateObject("b");
        widget.objects = {a.GetHandle(), b.GetHandle()};
        object.Activate(true);
        EXPECT_EQ(a.IsActiveSelf(), !reverse) << reverse;
        EXPECT_EQ(b.IsActiveSelf(), !reverse) << reverse;
        toggle.SetIsOn(false);
        EXPECT_EQ(a.IsActiveSelf(), reverse) << reverse;
    }
}

} // namespace
