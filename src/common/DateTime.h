#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace common {

class TimeZone;

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day: ticks of 100 ns since 0001-01-01T00:00:00 plus a kind that
// says whether the reading is UTC, device-local or neither. This is the value the player record
// stores and the form its cloud copy was first written in, so the text form and the arithmetic
// follow that form closely.
//
// Range: 0001-01-01T00:00:00 to 9999-12-31T23:59:59.9999999. Arithmetic and zone conversions
// that would leave the range clamp to its ends instead of failing: a saved date far in the past
// or future must never stop a record from loading or a timer from running.
class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // 0001-01-01T00:00:00, Unspecified.
    constexpr DateTime() = default;
    // Ticks outside the range are clamped.
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind)
        : ticks_(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), kind_(kind) {}

    // From calendar parts; throws std::out_of_range for a part outside its range (month 13,
    // 30 February, year 0...). Use TryFromParts for input that may be bad.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // As the constructors, with extra ticks (0 to 9999) below the millisecond; nullopt for any
    // part outside its range.
    static std::optional<DateTime> TryFromParts(int year, int month, int day, int hour, int minute, int second,
                                                int millisecond, int extraTicks, DateTimeKind kind);

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }

    // Milliseconds since 1970-01-01T00:00:00Z, as a UTC time.
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    constexpr DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    // Ticks past the whole second (0 to 9 999 999).
    int TicksOfSecond() const { return static_cast<int>(ticks_ % TicksPerSecond); }
    common::DayOfWeek DayOfWeek() const;

    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }
    std::int64_t TimeOfDayTicks() const { return ticks_ % TicksPerDay; }

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(std::int64_t milliseconds) const;
    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime AddMinutes(std::int64_t minutes) const;
    DateTime AddHours(std::int64_t hours) const;
    DateTime AddDays(std::int64_t days) const;

    // this - other, ignoring the kinds (as the comparisons do).
    std::int64_t TicksSince(const DateTime& other) const { return ticks_ - other.ticks_; }
    // Whole milliseconds of this - other, truncated toward zero.
    std::int64_t MillisecondsSince(const DateTime& other) const { return TicksSince(other) / TicksPerMillisecond; }

    // Zone conversions. An Unspecified time counts as local for ToUniversalTime and as UTC for
    // ToLocalTime, as the record's original platform does. Without a zone, the device's zone
    // (DeviceClock::Zone) is used.
    DateTime ToUniversalTime() const;
    DateTime ToUniversalTime(const TimeZone& zone) const;
    DateTime ToLocalTime() const;
    DateTime ToLocalTime(const TimeZone& zone) const;

    // The record's text form: "yyyy-MM-ddTHH:mm:ss", a fraction of up to seven digits with
    // trailing zeros dropped (none when zero), then "+03:00"/"-05:30" for Local (the zone's
    // offset at this time), "Z" for Utc, nothing for Unspecified.
    std::string ToIsoString() const;
    std::string ToIsoString(const TimeZone& zone) const;

    // Reads the text form back. Text with an offset becomes device-local time (converted through
    // the zone); "Z" gives Utc; no zone gives Unspecified. Strict: every field has its fixed
    // width, the fraction has 1 to 7 digits, offsets are at most 14:00; anything else is nullopt.
    static std::optional<DateTime> ParseIso(std::string_view text);
    static std::optional<DateTime> ParseIso(std::string_view text, const TimeZone& zone);

    // Comparison by ticks only, whatever the kinds.
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }

private:
    void FillParts(int& year, int& month, int& day) const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// For test failure messages: the text form plus the kind.
std::ostream& operator<<(std::ostream& out, const DateTime& value);

} // namespace common
