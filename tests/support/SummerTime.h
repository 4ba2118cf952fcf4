/*
 * Models a zone with a single clock change, kept as UTC ticks, and answers the offset for a UTC or
 * a local time.
 */
#pragma once
#include <cstdint>

#include "common/DateTime.h"
#include "common/TimeZone.h"

// +00:00 until an instant, +01:00 from then on: clocks go forward an hour.
class SummerTimeFrom final : public common::TimeZone {
public:
    explicit SummerTimeFrom(const common::DateTime& utc) : at_(utc.Ticks()) {}
    int OffsetMinutesAtUtc(std::int64_t utcTicks) const override { return utcTicks < at_ ? 0 : 60; }
    int OffsetMinutesForLocal(std::int64_t localTicks) const override {
        // Reads the local time as UTC for a first guess, then looks again with that guess taken
        // off. With the change at 01:00 UTC, local 02:30 becomes 01:30 and gives 60; local 01:30,
        // inside the skipped hour, becomes 00:30 and gives 0.
        return OffsetMinutesAtUtc(localTicks - OffsetMinutesAtUtc(localTicks) * common::DateTime::TicksPerMinute);
    }

private:
    std::int64_t at_;
};
