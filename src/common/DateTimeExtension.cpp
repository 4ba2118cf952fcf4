/*
 * Shifts times by one shared atomic offset and turns Unix milliseconds into device-local time; a
 * reset hook sets the offset back to zero.
 */
#include "common/DateTimeExtension.h"

#include "common/Global.h"

common::DateTime DateTimeExtension::SyncedTime(const common::DateTime& t) {
    return t.AddMilliseconds(ServerTimeOffset().load(std::memory_order_relaxed));
}

common::DateTime DateTimeExtension::UnixTimeStampToDateTime(const common::DateTime&, std::int64_t unixMilliseconds) {
    return common::DateTime::FromUnixMilliseconds(unixMilliseconds).ToLocalTime();
}

// Built on the first call, so it exists whichever code asks first.
std::atomic<std::int64_t>& DateTimeExtension::ServerTimeOffset() {
    static std::atomic<std::int64_t> offset{0};
    return offset;
}

namespace {
const common::OnReset resetOffset{[] { DateTimeExtension::ServerTimeOffset().store(0); }};
} // namespace
