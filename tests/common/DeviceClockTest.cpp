/*
 * Checks the clock that the game reads, whose time source and zone can both be replaced. NowUtc
 * takes the source's value as UTC, Now shifts it by the current zone, and a zone change is
 * announced to subscribers. Source and zone are shared static state, so a value set in a test
 * stays in force until something resets it.
 */
#include "common/DeviceClock.h"

#include "support/TestGlobals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using common::DateTime;
using common::DateTimeKind;
using common::DeviceClock;

class DeviceClockTest : public RecordTest {};

TEST_F(DeviceClockTest, InjectedSourceAndZone) {
    EXPECT_EQ(DeviceClock::NowUtc(), FixedUtc());
    EXPECT_EQ(DeviceClock::NowUtc().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DeviceClock::Now(), FixedLocal());
    EXPECT_EQ(DeviceClock::Now().Kind(), DateTimeKind::Local);

    // A source that hands back another kind is still read as UTC.
    DeviceClock::SetSource([] { return DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Local); });
    EXPECT_EQ(DeviceClock::NowUtc().Kind(), DateTimeKind::Utc);
    DeviceClock::SetZone(std::make_shared<common::FixedTimeZone>(-60));
    // Midnight UTC on 1 January at an offset of -60 minutes is 23:00 on the last day of the year
    // before.
    EXPECT_EQ(DeviceClock::Now(), DateTime(2023, 12, 31, 23, 0, 0));
}

TEST_F(DeviceClockTest, ResetReadsTheSystemClock) {
    DeviceClock::Reset();
    auto system =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    auto read = DeviceClock::NowUtc();
    // The two clocks are read one after the other, so the check allows a minute between them
    // instead of asking for equality.
    EXPECT_LT(std::abs(read.MillisecondsSince(DateTime::FromUnixMilliseconds(system))), 60'000);
    EXPECT_NE(DeviceClock::Zone(), nullptr);
}

TEST_F(DeviceClockTest, AZoneMoveIsAnnouncedWithBothZonesAndAResetIsNot) {
    std::vector<std::pair<int, int>> moves; // offsets at the fixed instant: (left, taken)
    DeviceClock::ZoneChanged.Subscribe([&](const common::TimeZone& from, const common::TimeZone& to) {
        moves.emplace_back(from.OffsetMinutesAtUtc(FixedUtc().Ticks()), to.OffsetMinutesAtUtc(FixedUtc().Ticks()));
        EXPECT_EQ(DeviceClock::Zone().get(), &to) << "the clock reads the new zone by then";
    });
    DeviceClock::SetZone(std::make_shared<common::FixedTimeZone>(0));
    DeviceClock::SetZone(std::make_shared<common::FixedTimeZone>(180));
    // The list below has two moves, not three: Reset puts the zone back without raising the event.
    DeviceClock::Reset();
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{kZoneMinutes, 0}, {0, 180}}));
}
