/*
 * Produces the current time from a replaceable UTC source and a replaceable zone, both held in one
 * mutex-guarded state. Local time and Unix milliseconds derive from the UTC reading, so replacing
 * the source moves them together. The lock covers only copying or swapping that state, while
 * sources run outside it.
 */
#include "common/DeviceClock.h"
#include "common/Global.h"

#include <chrono>
#include <mutex>

namespace common {
namespace {

DateTime SystemUtcNow() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // Rescales the clock's own tick to 100 ns units, so one second past the epoch counts
    // 10,000,000.
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return DateTime(DateTime::UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

std::shared_ptr<const TimeZone> SystemZone() {
    static const auto zone = std::make_shared<const SystemTimeZone>();
    return zone;
}

struct ClockState {
    std::mutex mutex;
    std::function<DateTime()> source = SystemUtcNow;
    std::shared_ptr<const TimeZone> zone = SystemZone();
};

ClockState& State() {
    static ClockState state;
    return state;
}

} // namespace

DateTime DeviceClock::NowUtc() {
    std::function<DateTime()> source;
    {
        std::lock_guard lock(State().mutex);
        // Copied out so the call below runs unlocked; a source that itself used DeviceClock would
        // otherwise lock the same non-recursive mutex twice.
        source = State().source;
    }
    // Whatever kind an injected source hands back, it is the UTC reading.
    return source().WithKind(DateTimeKind::Utc);
}

std::int64_t DeviceClock::NowUnixMilliseconds() {
    // Division truncates toward zero: 15,000 ticks past the epoch give 1.
    return (NowUtc().Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond;
}

DateTime DeviceClock::Now() { return NowUtc().ToLocalTime(*Zone()); }

std::shared_ptr<const TimeZone> DeviceClock::Zone() {
    std::lock_guard lock(State().mutex);
    return State().zone;
}

void DeviceClock::SetSource(std::function<DateTime()> utcNow) {
    std::lock_guard lock(State().mutex);
    State().source = utcNow ? std::move(utcNow) : std::function<DateTime()>(SystemUtcNow);
}

namespace {

std::shared_ptr<const TimeZone> ReplaceZone(std::shared_ptr<TimeZone> zone) {
    std::lock_guard lock(State().mutex);
    auto left = std::move(State().zone);
    State().zone = zone ? std::shared_ptr<const TimeZone>(std::move(zone)) : SystemZone();
    return left;
}

} // namespace

void DeviceClock::SetZone(std::shared_ptr<TimeZone> zone) {
    // Holding the old zone here keeps the reference passed to handlers valid until Raise returns.
    const auto left = ReplaceZone(std::move(zone));
    ZoneChanged.Raise(*left, *Zone()); // outside the lock: handlers read the clock
}

// Reset, the device reads the system clock and zone again.
const OnReset resetDeviceClock{[] { DeviceClock::Reset(); }};

void DeviceClock::Reset() {
    SetSource(nullptr);
    ReplaceZone(nullptr);
}

} // namespace common
