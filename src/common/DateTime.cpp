/*
 * Turns calendar parts, Unix milliseconds and ISO text into a count of ticks since 0001-01-01 plus
 * a kind, and back again. Part-based construction and parsing both go through TryFromParts, which
 * checks the fields before std::chrono does the calendar work. Arithmetic and zone shifts add a
 * scaled delta to the ticks through the overflow-checked helpers, so an extreme delta ends at a
 * limit instead of wrapping. The kind decides whether a zone shift happens and which suffix the
 * text gets. Overloads without a zone argument ask DeviceClock for one.
 */
#include "common/DateTime.h"

#include "common/DeviceClock.h"
#include "common/TimeZone.h"

#include <chrono>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace common {
namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kDaysTo1970 = 719'162;

// Only a sum that overflows int64 is replaced here, and the sign of delta tells which end was
// passed. Any other sum goes back as computed.
std::int64_t ClampedSum(std::int64_t ticks, std::int64_t delta) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(ticks, delta, &sum)) return delta < 0 ? 0 : DateTime::MaxTicks;
    return sum;
}

// delta * unit ticks added to ticks, clamped to the range.
std::int64_t ClampedAdd(std::int64_t ticks, std::int64_t delta, std::int64_t unit) {
    std::int64_t scaled = 0;
    // The product can overflow before anything is added: 10^18 days times the ticks in a day does
    // not fit in int64, so the result is MaxTicks, or 0 for -10^18.
    if (__builtin_mul_overflow(delta, unit, &scaled)) return delta < 0 ? 0 : DateTime::MaxTicks;
    return ClampedSum(ticks, scaled);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `width` digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t width, int& value) {
    // Checking the length first lets callers pass a position near or past the end of short text.
    // Signs and spaces fail the digit test, and a failure midway leaves value partly filled.
    if (pos + width > text.size()) return false;
    value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        if (!IsDigit(text[i])) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Writes digits from the right, so 7 with width 2 gives "07". The value must not be negative and
// width must be at most 8, the buffer size; digits beyond width are dropped from the left.
void AppendPadded(std::string& out, int value, int width) {
    char digits[8];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, static_cast<std::size_t>(width));
}

// zone is read only for a Local value, so it may be null for the other kinds.
std::string Format(const DateTime& t, const TimeZone* zone) {
    int year = t.Year(), month = t.Month(), day = t.Day();
    std::string out;
    // Longest usual form: 19 characters of date and time, 8 of fraction and 6 of offset.
    out.reserve(33);
    AppendPadded(out, year, 4);
    out += '-';
    AppendPadded(out, month, 2);
    out += '-';
    AppendPadded(out, day, 2);
    out += 'T';
    AppendPadded(out, t.Hour(), 2);
    out += ':';
    AppendPadded(out, t.Minute(), 2);
    out += ':';
    AppendPadded(out, t.Second(), 2);
    if (int fraction = t.TicksOfSecond(); fraction != 0) {
        out += '.';
        // The fraction counts as seven digits, and width shrinks with each trailing zero removed
        // so that leading zeros survive: 12300 becomes 123 with width 5, written as ".00123". The
        // loop ends because zero was excluded above.
        int width = 7;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --width;
        }
        AppendPadded(out, fraction, width);
    }
    switch (t.Kind()) {
    case DateTimeKind::Utc:
        out += 'Z';
        break;
    case DateTimeKind::Local: {
        int offset = zone->OffsetMinutesForLocal(t.Ticks());
        // The sign goes out before the offset is made positive, since AppendPadded cannot take
        // negatives: -330 becomes "-05:30".
        out += offset < 0 ? '-' : '+';
        if (offset < 0) offset = -offset;
        AppendPadded(out, offset / 60 % 100, 2);
        out += ':';
        AppendPadded(out, offset % 60, 2);
        break;
    }
    case DateTimeKind::Unspecified:
        break;
    }
    return out;
}

} // namespace

// Returns nullopt for bad parts instead of throwing. extraTicks must stay below one millisecond,
// so it cannot carry into the millisecond field.
std::optional<DateTime> DateTime::TryFromParts(int year, int month, int day, int hour, int minute, int second,
                                               int millisecond, int extraTicks, DateTimeKind kind) {
    // These checks come before the chrono conversions, where a negative month or day would turn
    // into a large unsigned number.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999 || extraTicks < 0 || extraTicks >= TicksPerMillisecond)
        return std::nullopt;
    namespace chr = std::chrono;
    chr::year_month_day date{chr::year(year), chr::month(static_cast<unsigned>(month)),
                             chr::day(static_cast<unsigned>(day))};
    // Catches days that the month lacks, such as 30 February, or 29 February outside a leap year.
    if (!date.ok()) return std::nullopt;
    std::int64_t days = chr::sys_days(date).time_since_epoch().count() + kDaysTo1970;
    std::int64_t ticks = days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond +
                         millisecond * TicksPerMillisecond + extraTicks;
    return DateTime(ticks, kind);
}

// Lets the public constructors delegate to one validated value, turning a nullopt into an
// exception.
static DateTime FromPartsOrThrow(int year, int month, int day, int hour, int minute, int second, int millisecond,
                                 DateTimeKind kind) {
    auto value = DateTime::TryFromParts(year, month, day, hour, minute, second, millisecond, 0, kind);
    if (!value) throw std::out_of_range("DateTime: a date or time part is out of range");
    return *value;
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(FromPartsOrThrow(year, month, day, 0, 0, 0, 0, kind)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(FromPartsOrThrow(year, month, day, hour, minute, second, 0, kind)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : DateTime(FromPartsOrThrow(year, month, day, hour, minute, second, millisecond, kind)) {}

// Negative input gives times before 1970.
DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    return DateTime(ClampedAdd(UnixEpochTicks, milliseconds, TicksPerMillisecond), DateTimeKind::Utc);
}

// Inverse of the day arithmetic in TryFromParts: whole days since 0001-01-01 are rebased to 1970,
// where sys_days counts from. The time of day falls away in the division.
void DateTime::FillParts(int& year, int& month, int& day) const {
    namespace chr = std::chrono;
    chr::sys_days days{chr::days(ticks_ / TicksPerDay - kDaysTo1970)};
    chr::year_month_day date{days};
    year = static_cast<int>(date.year());
    month = static_cast<int>(static_cast<unsigned>(date.month()));
    day = static_cast<int>(static_cast<unsigned>(date.day()));
}

int DateTime::Year() const {
    int y, m, d;
    FillParts(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    FillParts(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    FillParts(y, m, d);
    return d;
}

DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<common::DayOfWeek>((ticks_ / TicksPerDay + 1) % 7);
}

// The Add methods keep the kind and apply no zone rules, so a day is always the same number of
// ticks.
DateTime DateTime::AddTicks(std::int64_t ticks) const { return DateTime(ClampedSum(ticks_, ticks), kind_); }
DateTime DateTime::AddMilliseconds(std::int64_t ms) const {
    return DateTime(ClampedAdd(ticks_, ms, TicksPerMillisecond), kind_);
}
DateTime DateTime::AddSeconds(std::int64_t s) const { return DateTime(ClampedAdd(ticks_, s, TicksPerSecond), kind_); }
DateTime DateTime::AddMinutes(std::int64_t m) const { return DateTime(ClampedAdd(ticks_, m, TicksPerMinute), kind_); }
DateTime DateTime::AddHours(std::int64_t h) const { return DateTime(ClampedAdd(ticks_, h, TicksPerHour), kind_); }
DateTime DateTime::AddDays(std::int64_t d) const { return DateTime(ClampedAdd(ticks_, d, TicksPerDay), kind_); }

DateTime DateTime::ToUniversalTime() const { return ToUniversalTime(*DeviceClock::Zone()); }

// An Unspecified value is treated as local here, whereas ToLocalTime treats it as UTC. Converting
// one there and back therefore depends on which call comes first.
DateTime DateTime::ToUniversalTime(const TimeZone& zone) const {
    if (kind_ == DateTimeKind::Utc) return *this;
    int offset = zone.OffsetMinutesForLocal(ticks_);
    // The offset is local minus UTC, so it is subtracted: 12:00 at +120 minutes becomes 10:00.
    return DateTime(ClampedAdd(ticks_, -offset, TicksPerMinute), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const { return ToLocalTime(*DeviceClock::Zone()); }

DateTime DateTime::ToLocalTime(const TimeZone& zone) const {
    if (kind_ == DateTimeKind::Local) return *this;
    // The lookup uses UTC ticks here but local ticks in ToUniversalTime, because the offset in
    // force depends on which clock the value is read against.
    int offset = zone.OffsetMinutesAtUtc(ticks_);
    return DateTime(ClampedAdd(ticks_, offset, TicksPerMinute), DateTimeKind::Local);
}

std::string DateTime::ToIsoString() const {
    if (kind_ != DateTimeKind::Local) return Format(*this, nullptr);
    // The object returned by Zone() lives until this full expression ends, so the raw pointer
    // stays valid while Format runs.
    return Format(*this, DeviceClock::Zone().get());
}

std::string DateTime::ToIsoString(const TimeZone& zone) const { return Format(*this, &zone); }

std::optional<DateTime> DateTime::ParseIso(std::string_view text) { return ParseIso(text, *DeviceClock::Zone()); }

// Text without a suffix yields Unspecified, "Z" yields Utc, and a numeric offset yields Local in
// the given zone. Anything left over after the suffix makes the parse fail.
std::optional<DateTime> DateTime::ParseIso(std::string_view text, const TimeZone& zone) {
    int year, month, day, hour, minute, second;
    // The size test must stay ahead of the direct indexing, as it guarantees that positions up to
    // 18 exist.
    if (!ReadDigits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !ReadDigits(text, 5, 2, month) ||
        text[7] != '-' || !ReadDigits(text, 8, 2, day) || text[10] != 'T' || !ReadDigits(text, 11, 2, hour) ||
        text[13] != ':' || !ReadDigits(text, 14, 2, minute) || text[16] != ':' || !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    std::size_t pos = 19;
    int fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int width = 0;
        // Reading up to eight digits lets an overlong fraction be noticed and rejected, while
        // keeping the number well within int.
        while (pos < text.size() && IsDigit(text[pos]) && width < 8) {
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
            ++width;
        }
        if (width < 1 || width > 7) return std::nullopt;
        // Scales to seven digits, so ".25" becomes 2500000 ticks.
        for (int i = width; i < 7; ++i) fraction *= 10;
    }
    auto local = TryFromParts(year, month, day, hour, minute, second, 0, 0, DateTimeKind::Unspecified);
    if (!local) return std::nullopt;
    // The fraction is added afterwards because it can exceed the single millisecond that
    // extraTicks allows.
    DateTime value = local->AddTicks(fraction);
    if (pos == text.size()) return value;
    if (text[pos] == 'Z' && pos + 1 == text.size()) return value.WithKind(DateTimeKind::Utc);
    // The exact length is tested before text[pos + 3] is read, which keeps that index inside the
    // text.
    if ((text[pos] != '+' && text[pos] != '-') || text.size() != pos + 6 || text[pos + 3] != ':') return std::nullopt;
    int offsetHours, offsetMinutes;
    if (!ReadDigits(text, pos + 1, 2, offsetHours) || !ReadDigits(text, pos + 4, 2, offsetMinutes)) return std::nullopt;
    // Offsets up to 14:00 pass, while 14:01 is refused.
    if (offsetMinutes > 59 || offsetHours * 60 + offsetMinutes > 14 * 60) return std::nullopt;
    int offset = (offsetHours * 60 + offsetMinutes) * (text[pos] == '-' ? -1 : 1);
    // "12:00:00+02:00" has offset 120, giving 10:00 UTC, which is then shown in the zone's own
    // offset rather than the one written.
    DateTime utc(ClampedAdd(value.Ticks(), -offset, TicksPerMinute), DateTimeKind::Utc);
    return utc.ToLocalTime(zone);
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) {
    // Indexed by the enum's numeric value, so the order must match DateTimeKind.
    static constexpr const char* kinds[] = {"Unspecified", "Utc", "Local"};
    return out << value.ToIsoString() << " (" << kinds[static_cast<int>(value.Kind())] << ')';
}

} // namespace common
