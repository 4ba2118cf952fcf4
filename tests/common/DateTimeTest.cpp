/*
 * Pins down the date value that the game stores and compares: a count of ticks of 100 ns plus a
 * kind (Local, Utc or Unspecified). The tests go from building and splitting a value, through
 * clamped arithmetic and zone conversion, to the ISO text form and its parser. Equality looks at
 * the ticks alone, so wherever the kind matters it is checked on its own. Most tests pass a fixed
 * zone explicitly; the last one uses the device zone.
 */
#include "common/DateTime.h"

#include "common/DeviceClock.h"
#include "common/TimeZone.h"
#include "support/TestGlobals.h"

#include <gtest/gtest.h>

#include <limits>

using common::DateTime;
using common::DateTimeKind;
using common::FixedTimeZone;

namespace {

// Builds to the whole second and adds the rest as ticks, 10'000'000 to a second. Keep
// ticksOfSecond below that, or the value carries into the next second.
DateTime At(int y, int mo, int d, int h, int mi, int s, int ticksOfSecond, DateTimeKind kind) {
    return DateTime(y, mo, d, h, mi, s, kind).AddTicks(ticksOfSecond);
}

} // namespace

TEST(DateTime, PartsAndCalendar) {
    DateTime t = At(2024, 2, 29, 23, 59, 58, 9'876'543, DateTimeKind::Local);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    // A millisecond is 10'000 ticks, so 9'876'543 ticks make 987 whole milliseconds; the remainder
    // is cut off, not rounded up to 988.
    EXPECT_EQ(t.Millisecond(), 987);
    EXPECT_EQ(t.TicksOfSecond(), 9'876'543);
    EXPECT_EQ(t.DayOfWeek(), common::DayOfWeek::Thursday);
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), common::DayOfWeek::Monday);

    DateTime midnight = t.Date();
    EXPECT_EQ(midnight, DateTime(2024, 2, 29));
    // The comparison above would pass with any kind, so this line is what shows that Date() keeps
    // Local.
    EXPECT_EQ(midnight.Kind(), DateTimeKind::Local);
    // 2024 is a leap year: the day after 29 February is 1 March.
    EXPECT_EQ(t.AddDays(1).Date(), DateTime(2024, 3, 1));

    // The 1970 epoch and the tick count agree with the stored form.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'500).Kind(), DateTimeKind::Utc);
    // 1'500 ms after the epoch is one second and 500 ms; the seventh argument here is
    // milliseconds, not a kind.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'500), DateTime(1970, 1, 1, 0, 0, 1, 500));
}

// The constructor throws on a part out of range, while TryFromParts reports the same by an empty
// result.
TEST(DateTime, RejectsBadParts) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_FALSE(DateTime::TryFromParts(10000, 1, 1, 0, 0, 0, 0, 0, DateTimeKind::Utc));
    // The last number is the ticks within the millisecond, from 0 to 9'999; 10'000 would be a
    // whole further millisecond and is refused, not carried.
    EXPECT_FALSE(DateTime::TryFromParts(2024, 1, 1, 0, 0, 0, 0, 10'000, DateTimeKind::Utc));
    EXPECT_TRUE(DateTime::TryFromParts(9999, 12, 31, 23, 59, 59, 999, 9'999, DateTimeKind::Utc));
}

// Results past either end stick to that end, so callers need no range check of their own before
// adding.
TEST(DateTime, ArithmeticClampsAtTheEndsOfTheRange) {
    const auto max = DateTime::MaxValue();
    const auto min = DateTime::MinValue();
    EXPECT_EQ(max.AddDays(1), max);
    // A plain 64-bit sum would overflow here, so the clamp cannot be left until after the
    // addition.
    EXPECT_EQ(max.AddTicks(std::numeric_limits<std::int64_t>::max()), max);
    EXPECT_EQ(min.AddMilliseconds(-1), min);
    EXPECT_EQ(min.AddMilliseconds(std::numeric_limits<std::int64_t>::min()), min);
    // Turning this many days into ticks overflows as well; the sign of the argument still has to
    // pick the end, here the maximum although the start is the minimum.
    EXPECT_EQ(min.AddDays(std::numeric_limits<std::int64_t>::max()), max);
    EXPECT_EQ(DateTime(-5, DateTimeKind::Utc), min);
    // Zone conversions clamp too: the last UTC instant shown at +03:00.
    EXPECT_EQ(max.WithKind(DateTimeKind::Utc).ToLocalTime(FixedTimeZone(180)), max);
    // Midnight of the first day at +03:00 would be 21:00 UTC on the day before the range begins.
    EXPECT_EQ(min.WithKind(DateTimeKind::Local).ToUniversalTime(FixedTimeZone(180)), min);
}

TEST(DateTime, DifferencesAndComparisonIgnoreTheKind) {
    DateTime a(2024, 5, 1, 12, 0, 0, DateTimeKind::Local);
    DateTime b = a.AddMilliseconds(1'500).WithKind(DateTimeKind::Utc);
    // 1'500 ms times 10'000 ticks; the differing kinds do not shift the result by a zone offset.
    EXPECT_EQ(b.TicksSince(a), 15'000'000);
    EXPECT_EQ(b.MillisecondsSince(a), 1'500);
    // The gap is 14'999'999 ticks, or 1'499.9999 ms. It is cut towards zero, giving -1'499 rather
    // than -1'500.
    EXPECT_EQ(a.MillisecondsSince(b.AddTicks(-1)), -1'499);
    EXPECT_LT(a, b);
    EXPECT_EQ(a, a.WithKind(DateTimeKind::Utc));
}

TEST(DateTime, ZoneConversions) {
    FixedTimeZone plus3(180);
    DateTime utc(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime(plus3);
    EXPECT_EQ(local, DateTime(2024, 5, 1, 13, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(plus3).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.ToUniversalTime(plus3), utc);
    // A value already of the target kind comes back unchanged, so converting twice does not add
    // the offset twice.
    EXPECT_EQ(utc.ToUniversalTime(plus3), utc);
    EXPECT_EQ(local.ToLocalTime(plus3), local);
    // Unspecified counts as local one way and as UTC the other.
    DateTime plain(2024, 5, 1, 10, 0, 0);
    // Read as local time, 10:00 at +03:00 is 07:00 UTC; read as UTC below, the same value becomes
    // 13:00 local.
    EXPECT_EQ(plain.ToUniversalTime(plus3), DateTime(2024, 5, 1, 7, 0, 0));
    EXPECT_EQ(plain.ToLocalTime(plus3), DateTime(2024, 5, 1, 13, 0, 0));
}

// One value and its text, checked in both directions. The zone shows in the text of Local values
// only: Utc ends in Z and Unspecified has no suffix.
struct IsoCase {
    DateTime value;
    int zoneMinutes;
    const char* text;
};

TEST(DateTime, IsoTextTable) {
    const auto L = DateTimeKind::Local;
    // The fraction has up to seven digits with trailing zeros dropped, and disappears when it is
    // zero: 1'200'000 ticks give ".12", while a single tick keeps its leading zeros as ".0000001".
    const IsoCase cases[] = {
        {At(2024, 5, 1, 13, 45, 12, 0, L), 180, "2024-05-01T13:45:12+03:00"},
        {At(2024, 5, 1, 13, 45, 12, 1'000'000, L), 180, "2024-05-01T13:45:12.1+03:00"},
        {At(2024, 5, 1, 13, 45, 12, 1'200'000, L), 180, "2024-05-01T13:45:12.12+03:00"},
        {At(2024, 5, 1, 13, 45, 12, 1'230'000, L), 180, "2024-05-01T13:45:12.123+03:00"},
        {At(2024, 5, 1, 13, 45, 12, 1'234'000, L), 180, "2024-05-01T13:45:12.1234+03:00"},
        {At(2024, 5, 1, 13, 45, 12, 1'234'500, L), 180, "2024-05-01T13:45:12.12345+03:00"},
        {At(2024, 5, 1, 13, 45, 12, 1'234'560, L), 180, "2024-05-01T13:45:12.123456+03:00"},
        {At(2024, 5, 1, 13, 45, 12, 1'234'567, L), 180, "2024-05-01T13:45:12.1234567+03:00"},
        {At(2024, 5, 1, 13, 45, 12, 1, L), 180, "2024-05-01T13:45:12.0000001+03:00"},
        {At(2024, 5, 1, 13, 45, 12, 1'000'001, L), 180, "2024-05-01T13:45:12.1000001+03:00"},
        {At(2024, 5, 1, 13, 45, 12, 0, L), -300, "2024-05-01T13:45:12-05:00"},
        {At(2024, 5, 1, 13, 45, 12, 0, L), -330, "2024-05-01T13:45:12-05:30"},
        {At(2024, 5, 1, 13, 45, 12, 0, L), 345, "2024-05-01T13:45:12+05:45"},
        {At(2024, 5, 1, 13, 45, 12, 0, L), 0, "2024-05-01T13:45:12+00:00"},
        {At(2024, 5, 1, 10, 45, 12, 5'000'000, DateTimeKind::Utc), 180, "2024-05-01T10:45:12.5Z"},
        {At(2024, 5, 1, 10, 45, 12, 5'000'000, DateTimeKind::Unspecified), 180, "2024-05-01T10:45:12.5"},
        {DateTime::MinValue(), 180, "0001-01-01T00:00:00"},
        {DateTime::MaxValue(), 180, "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& c : cases) {
        FixedTimeZone zone(c.zoneMinutes);
        EXPECT_EQ(c.value.ToIsoString(zone), c.text);
        // Every text the game writes reads back as the same value and kind.
        auto back = DateTime::ParseIso(c.text, zone);
        ASSERT_TRUE(back) << c.text;
        // Ticks and kind are compared separately because == would accept a value of the wrong
        // kind.
        EXPECT_EQ(back->Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(back->Kind(), c.value.Kind()) << c.text;
    }
}

TEST(DateTime, ParsedOffsetBecomesDeviceLocalTime) {
    FixedTimeZone plus3(180);
    auto t = DateTime::ParseIso("2024-05-01T10:00:00-05:30", plus3);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Kind(), DateTimeKind::Local);
    // 10:00 at -05:30 is 15:30 UTC, which is 18:30 at +03:00; the offset in the text is used for
    // the conversion and then not kept.
    EXPECT_EQ(*t, DateTime(2024, 5, 1, 18, 30, 0));
    // A Local time near the start of the range clamps instead of failing.
    auto early = DateTime::ParseIso("0001-01-01T01:00:00+03:00", FixedTimeZone(0));
    ASSERT_TRUE(early);
    // 01:00 at +03:00 falls two hours before the first instant in UTC.
    EXPECT_EQ(*early, DateTime::MinValue());
}

TEST(DateTime, ParseRejectsBadText) {
    // The form is strict: fixed digit counts, capital T and Z, one to seven fraction digits if
    // there is a point, a colon in the offset, offsets up to 14:00, and nothing before or after.
    const char* bad[] = {
        "",
        "2024-05-01",
        "2024-05-01T13:45",
        "2024-5-01T13:45:12",
        "2024-05-01 13:45:12",
        "2024-05-01t13:45:12",
        "0000-01-01T00:00:00",
        "2024-13-01T00:00:00",
        "2023-02-29T00:00:00",
        "2024-04-31T00:00:00",
        "2024-05-01T24:00:00",
        "2024-05-01T13:60:00",
        "2024-05-01T13:45:60",
        "2024-05-01T13:45:12.",
        "2024-05-01T13:45:12.12345678",
        "2024-05-01T13:45:12.1a",
        "2024-05-01T13:45:12z",
        "2024-05-01T13:45:12ZZ",
        "2024-05-01T13:45:12Z+03:00",
        "2024-05-01T13:45:12+3:00",
        "2024-05-01T13:45:12+0300",
        "2024-05-01T13:45:12+03:00 ",
        " 2024-05-01T13:45:12",
        "2024-05-01T13:45:12+15:00",
        "2024-05-01T13:45:12+14:01",
        "2024-05-01T13:45:12+03:60",
        "2024-05-01T13:45:12 +03:00",
        "+024-05-01T13:45:12",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseIso(text, FixedTimeZone(0))) << '"' << text << '"';
    // Two texts just inside the limits, so that the rejections above are not simply a parser
    // refusing everything: a real leap day and the widest offset.
    EXPECT_TRUE(DateTime::ParseIso("2024-02-29T00:00:00", FixedTimeZone(0)));
    EXPECT_TRUE(DateTime::ParseIso("2024-05-01T13:45:12-14:00", FixedTimeZone(0)));
}

class DateTimeDeviceZone : public RecordTest {};

// These calls pass no zone, so the expected texts hold only while the device zone is +03:00.
TEST_F(DateTimeDeviceZone, TextFormsUseTheDeviceZone) {
    EXPECT_EQ(FixedLocal().ToIsoString(), "2024-05-01T13:45:12.1234567+03:00");
    EXPECT_EQ(FixedUtc().ToLocalTime(), FixedLocal());
    EXPECT_EQ(DateTime::ParseIso("2024-05-01T10:45:12.1234567Z")->Kind(), DateTimeKind::Utc);
    // An offset of +00:00 is not the same as Z: the result is Local, moved from 10:45 to 13:45,
    // and not Utc.
    EXPECT_EQ(*DateTime::ParseIso("2024-05-01T10:45:12.1234567+00:00"), FixedLocal());
}
