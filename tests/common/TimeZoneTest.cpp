/*
 * Checks the system time zone's offsets, in minutes east of UTC, against rules put into the TZ
 * environment variable. Each test creates its ScopedTz before the zone, so the C library already
 * follows the rule when offsets are asked for.
 */
#include "common/TimeZone.h"

#include "common/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using common::DateTime;
using common::DateTimeKind;

namespace {

// Sets TZ for the test's lifetime. A POSIX rule, so no zone database is needed.
class ScopedTz {
public:
    explicit ScopedTz(const char* tz) {
        // Copied into a string, because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTz() {
        // A variable that was not set is removed again, not left empty.
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

} // namespace

TEST(SystemTimeZone, FollowsDaylightSavingRules) {
    // POSIX offsets count westward, so CET-1 is one hour ahead of UTC. Summer time runs from the
    // last Sunday of March to the last Sunday of October.
    ScopedTz tz("CET-1CEST,M3.5.0,M10.5.0/3");
    common::SystemTimeZone zone;
    DateTime winter(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc);
    DateTime summer(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(zone.OffsetMinutesAtUtc(winter.Ticks()), 60);
    EXPECT_EQ(zone.OffsetMinutesAtUtc(summer.Ticks()), 120);
    EXPECT_EQ(zone.OffsetMinutesForLocal(DateTime(2024, 7, 15, 14, 0, 0).Ticks()), 120);
    EXPECT_EQ(zone.OffsetMinutesForLocal(DateTime(2024, 1, 15, 13, 0, 0).Ticks()), 60);
    // Just after the spring change (01:00Z): local 03:30 is summer time.
    EXPECT_EQ(zone.OffsetMinutesForLocal(DateTime(2024, 3, 31, 3, 30, 0).Ticks()), 120);
    for (const DateTime& utc : {winter, summer}) {
        EXPECT_EQ(utc.ToLocalTime(zone).ToUniversalTime(zone), utc);
    }
    EXPECT_EQ(summer.ToLocalTime(zone).ToIsoString(zone), "2024-07-15T14:00:00+02:00");
}

TEST(SystemTimeZone, HalfHourZone) {
    ScopedTz tz("IST-5:30");
    common::SystemTimeZone zone;
    EXPECT_EQ(zone.OffsetMinutesAtUtc(DateTime(2024, 5, 1, DateTimeKind::Utc).Ticks()), 330);
}
