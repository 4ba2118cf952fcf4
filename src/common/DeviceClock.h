#pragma once

#include "common/DateTime.h"
#include "common/Event.h"
#include "common/Global.h"
#include "common/TimeZone.h"

#include <functional>
#include <memory>

namespace common {

// The device's clock and zone as the game reads them. Nothing in the game reads the wall clock
// except through here, so tests can fix the date, the time and the zone.
// Safe to call from any thread (the record-creation chain reads the time on a worker).
class DeviceClock {
public:
    // Now as UTC.
    static DateTime NowUtc();
    // Now as device-local time.
    static DateTime Now();
    // Now as milliseconds since the Unix epoch, for services that stamp with them.
    static std::int64_t NowUnixMilliseconds();
    // The device's zone; never null.
    static std::shared_ptr<const TimeZone> Zone();

    // Replaces the source of "now"; the function returns the current UTC time. An empty
    // function restores the system clock.
    static void SetSource(std::function<DateTime()> utcNow);
    // Replaces the device's zone; null restores the system zone. Raises ZoneChanged afterwards.
    static void SetZone(std::shared_ptr<TimeZone> zone);
    // (the zone left, the zone taken), on the thread that set the zone. A device-local reading
    // kept from before names another instant on the new wall clock, so its holder re-expresses it.
    static inline common::Global<Event<const TimeZone&, const TimeZone&>> ZoneChanged;
    // The system clock and the system zone again (a reset, not a move: ZoneChanged is not raised).
    static void Reset();
};

} // namespace common
