/*
 * Checks the countdown without a running engine: SecondsLeft turns a record and a given time into
 * seconds, or into nothing at full energy, and FormatTime turns seconds into text.
 */
#include "rewards/EnergyCountdown.h"

#include <gtest/gtest.h>

#include "player/PlayerData.h"

namespace {

using common::DateTime;

const DateTime kNow(2024, 5, 1, 12, 0, 0, common::DateTimeKind::Local);

TEST(EnergyCountdownTest, TimeLeftIsCountedFromTheLastRefillOnTheClock) {
    struct Case {
        int energy;
        DateTime lastRefill;
        std::optional<double> left;
    };
    // The period is 7200 s, so 30 minutes gone leaves 5400 and 119 minutes gone leaves 60. Past
    // the period the result stops at 0 and does not go negative.
    const Case cases[] = {
        {0, kNow.AddMinutes(-30), 5400.0},
        {1, kNow.AddMinutes(-119), 60.0},
        {0, kNow.AddMinutes(-150), 0.0},        // due: the refill grants it, the countdown shows zero
        {1, kNow.AddHours(-2), 0.0},
        {0, kNow.AddHours(1), 3 * 3600.0},      // a clock set back shows more than the period
        {2, kNow.AddMinutes(-30), std::nullopt}, // full
        {3, kNow.AddMinutes(-30), std::nullopt}, // above full after a promo code
    };
    for (const auto& c : cases) {
        PlayerData record;
        record.energy = c.energy;
        record.LastEnergyRefill = c.lastRefill;
        EXPECT_EQ(EnergyCountdown::SecondsLeft(record, kNow), c.left) << c.energy << " " << c.lastRefill.Ticks();
    }
}

TEST(EnergyCountdownTest, FormatShowsWholeSecondsAsHoursMinutesSeconds) {
    EXPECT_EQ(EnergyCountdown::FormatTime(5400.4), "01:30:00");
    // The fraction is dropped, not rounded. Hours do not wrap at 24 either: 90061 s below reads
    // 25:01:01.
    EXPECT_EQ(EnergyCountdown::FormatTime(5399.98), "01:29:59");
    EXPECT_EQ(EnergyCountdown::FormatTime(0), "00:00:00");
    EXPECT_EQ(EnergyCountdown::FormatTime(-3), "00:00:00");
    EXPECT_EQ(EnergyCountdown::FormatTime(25 * 3600 + 61), "25:01:01");
}

} // namespace
