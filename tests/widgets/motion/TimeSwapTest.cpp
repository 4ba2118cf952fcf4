/*
 * Checks the day or night choice in two ways: directly, by passing times to the hour rule, and
 * through activation, where a fixed clock and a device offset decide which background and button
 * sprite are in use. Result 0 means day and 1 means night.
 */
#include "widgets/motion/TimeSwap.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "support/TestGlobals.h"

using namespace engine;

namespace {

class TimeSwapTest : public EngineTest {};

TEST_F(TimeSwapTest, NightIsBeforeEightAndAfterTwentyTwo) {
    auto& swap = host.CreateObject("Swap").Add<TimeSwap>();
    struct Case {
        int hour, minute, result;
    };
    // The pairs around each edge matter: 22:59 is still day and 23:00 is night, while 7:59 is
    // night and 8:00 is day.
    const Case cases[] = {{22, 0, 0}, {22, 59, 0}, {23, 0, 1}, {0, 0, 1}, {7, 59, 1}, {8, 0, 0}, {12, 30, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(swap.CheckTime(common::DateTime(2024, 5, 1, c.hour, c.minute, 0)), c.result)
            << c.hour << ":" << c.minute;
}

TEST_F(TimeSwapTest, WakingShowsTheLookOfTheDeviceHourWhenItWasMade) {
    // 20:30 UTC is 23:30 on a device three hours ahead: night.
    SetFixedClock(common::DateTime(2024, 5, 1, 20, 30, 0, common::DateTimeKind::Utc), 180);
    auto& object = host.CreateObject("Start");
    object.Activate(false);
    auto& swap = object.Add<TimeSwap>();
    auto& day = host.CreateObject("Day");
    auto& night = host.CreateObject("Night");
    // Day starts shown and night hidden, the reverse of the expected end state, so waking has to
    // switch both.
    night.Activate(false);
    swap.backgrounds = {day.GetHandle(), night.GetHandle()};
    auto dayButton = std::make_shared<Sprite>();
    auto nightButton = std::make_shared<Sprite>();
    swap.startNewGameButton = {dayButton, nightButton};
    object.Activate(true);
    EXPECT_FALSE(day.IsActive());
    EXPECT_TRUE(night.IsActive());
    EXPECT_EQ(swap.GetStartNewGameSprite(), nightButton);
    EXPECT_EQ(swap.GetWatchAdSprite(), nullptr) << "a missing picture reads empty";
}

} // namespace
