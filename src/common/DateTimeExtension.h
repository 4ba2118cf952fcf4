#pragma once

#include "common/DateTime.h"

#include <atomic>
#include <cstdint>

// Time between server-based and device-based reckoning.
struct DateTimeExtension {
    // t plus the server-time offset in milliseconds, same kind (local stays local).
    static common::DateTime SyncedTime(const common::DateTime& t);

    // 1970-01-01T00:00:00Z plus the milliseconds, as device-local time. The first argument is
    // not used; it stands where the value the conversion was asked on stood.
    static common::DateTime UnixTimeStampToDateTime(const common::DateTime& unused, std::int64_t unixMilliseconds);

    // Device time minus server time, in milliseconds; 0 until a new record is created and the
    // offset is measured. Written once from a worker thread while the main thread reads it, so
    // it is atomic (a torn 64-bit value would shift every timer).
    static std::atomic<std::int64_t>& ServerTimeOffset();
};
