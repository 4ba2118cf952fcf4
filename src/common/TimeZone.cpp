#include "common/TimeZone.h"

#include <ctime>

namespace common {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

} // namespace

SystemTimeZone::SystemTimeZone() {
    // localtime_r need not read the zone settings itself.
    tzset();
}

int SystemTimeZone::OffsetMinutesAtUtc(std::int64_t utcTicks) const {
    std::time_t seconds = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr) return 0;
    // Historic local mean times carry seconds; the record's text form has whole minutes only.
    return static_cast<int>(parts.tm_gmtoff / 60);
}

int SystemTimeZone::OffsetMinutesForLocal(std::int64_t localTicks) const {
    // Guess the instant with the offset at the local reading, then take the offset in force at
    // that instant; two steps settle every ordinary transition.
    int first = OffsetMinutesAtUtc(localTicks);
    return OffsetMinutesAtUtc(localTicks - first * kTicksPerMinute);
}

} // namespace common
