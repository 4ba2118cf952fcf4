/*
 * Checks that a toggle's mark is enabled exactly when the toggle is on, and that subscribers hear
 * of a change only when the state really changes and the caller did not ask for silence.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiToggle.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class UiToggleTest : public EngineTest {};

TEST_F(UiToggleTest, SetWithoutNotifyIsSilentAndTheMarkFollowsTheState) {
    auto& object = host.CreateObject("toggle");
    auto& toggle = object.Add<UiToggle>();
    auto& mark = host.CreateObject("mark", &object).Add<UiImage>();
    toggle.graphic = mark.GetHandle<UiImage>();
    std::vector<bool> changes;
    toggle.ValueChanged().Subscribe([&](bool on) { changes.push_back(on); });

    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark.IsEnabled());
    toggle.Click();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(mark.IsEnabled());
    toggle.SetIsOn(false); // no change, no notice
    toggle.interactable = false;
    EXPECT_FALSE(toggle.Click());
    // Only the click from on to off was reported; the silent set, the repeated false and the
    // refused click left nothing.
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}

} // namespace
