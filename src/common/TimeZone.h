#pragma once

#include <cstdint>

namespace common {

// A time zone as the game needs it: the offset from UTC (local = UTC + offset) in whole minutes.
// Times are given as ticks (100 ns since 0001-01-01T00:00:00) so that the zone does not depend
// on DateTime.
class TimeZone {
public:
    virtual ~TimeZone() = default;

    // The offset in force at a UTC instant.
    virtual int OffsetMinutesAtUtc(std::int64_t utcTicks) const = 0;

    // The offset for a wall-clock local time. A local time that occurs twice (clocks set back)
    // or not at all (clocks set forward) gets one of the offsets around it.
    virtual int OffsetMinutesForLocal(std::int64_t localTicks) const = 0;
};

// A zone that never changes its offset; tests use it to pin the device's zone.
class FixedTimeZone final : public TimeZone {
public:
    explicit FixedTimeZone(int offsetMinutes) : offsetMinutes_(offsetMinutes) {}

    int OffsetMinutesAtUtc(std::int64_t) const override { return offsetMinutes_; }
    int OffsetMinutesForLocal(std::int64_t) const override { return offsetMinutes_; }

private:
    int offsetMinutes_;
};

// The zone the operating system is set to, with its daylight-saving rules.
class SystemTimeZone final : public TimeZone {
public:
    SystemTimeZone();

    int OffsetMinutesAtUtc(std::int64_t utcTicks) const override;
    int OffsetMinutesForLocal(std::int64_t localTicks) const override;
};

} // namespace common
