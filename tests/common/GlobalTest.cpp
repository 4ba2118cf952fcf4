/*
 * Checks that static state returns to its starting value between tests. Each wrapped static enters
 * itself in a shared registry when it is constructed and leaves it when destroyed, and one reset
 * call walks that registry.
 */
#include "common/Global.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/Event.h"
#include "support/TestGlobals.h"

namespace {

// Statics as the game declares them: each registers its own reset where it is defined.
struct Sample {
    static inline common::Global<bool> paused = false;
    static inline common::Global<int> count{3};
    static inline common::Global<std::string> scene{"menuNew"};
    static inline common::Global<Event<int>> changed;
    static inline common::Hook<int(int)> hook;
    static inline int cacheFills = 0;
    // A plain static such as cacheFills is not restored by itself; this registers a function that
    // does it.
    static inline common::OnReset cache{[] { cacheFills = 0; }};
};

TEST(GlobalTest, ResetGlobalsPutsBackEveryRegisteredStatic) {
    Sample::paused = true;
    Sample::count = Sample::count + 1;
    Sample::scene = "Episode1";
    Sample::scene.append("!");
    int heard = 0;
    Sample::changed.Subscribe([&](int n) { heard += n; });
    Sample::hook = [](int n) { return n * 2; };
    Sample::cacheFills = 5;
    EXPECT_EQ(Sample::hook(2), 4);

    ResetGlobals();

    EXPECT_FALSE(Sample::paused);
    EXPECT_EQ(Sample::count, 3);
    EXPECT_EQ(Sample::scene, "menuNew");
    // The handler was dropped with the reset, so raising the event leaves heard at 0.
    Sample::changed.Raise(1);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(Sample::hook);
    EXPECT_EQ(Sample::cacheFills, 0);
}

TEST(GlobalTest, APieceThatGoesFirstTakesItsResetWithIt) {
    auto shortLived = std::make_unique<common::Global<std::string>>("x");
    // Destruction has to remove the registry entry, or the next reset would write into freed
    // memory.
    shortLived.reset();
    common::Globals::ResetAll(); // under AddressSanitizer: the freed piece is not reset
    SUCCEED();
}

} // namespace
