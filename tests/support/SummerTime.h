#pragma once
#include <cstdint>

#include "common/DateTime.h"
#include "common/TimeZone.h"

// One offset until an instant, another from then on: a daylight-saving change.
class OffsetChangeAt : public common::TimeZone {
public:
    OffsetChangeAt(const common::DateTime& utc, int beforeMinutes, int afterMinutes)
        : at_(utc.Ticks()), before_(beforeMinutes), after_(afterMinutes) {}
    int OffsetMinutesAtUtc(std::int64_t utcTicks) const override { return utcTicks < at_ ? before_ : after_; }
    int OffsetMinutesForLocal(std::int64_t localTicks) const override {
        return OffsetMinutesAtUtc(localTicks - OffsetMinutesAtUtc(localTicks) * common::DateTime::TicksPerMinute);
    }

private:
    std::int64_t at_;
    int before_, after_;
};

// +00:00 until an instant, +01:00 from then on: clocks go forward an hour.
class SummerTimeFrom final : public OffsetChangeAt {
public:
    explicit SummerTimeFrom(const common::DateTime& utc) : OffsetChangeAt(utc, 0, 60) {}
};
