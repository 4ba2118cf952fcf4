/*
 * Builds a player record with default dates, adjusts those dates when the zone or the clock offset
 * changes, and converts the record to and from JSON. Reading and writing both go through the
 * common record functions, with "PlayerData" as the root name for reading.
 */
#include "player/records/PlayerData.h"

#include "common/DateTimeExtension.h"
#include "common/DeviceClock.h"
#include "common/Text.h"
#include "common/TimeZone.h"

namespace {
constexpr std::string_view kRoot = "PlayerData";
}

PlayerData::PlayerData() {
    // One reading of the clock, so that the defaults agree with one another.
    const common::DateTime now = common::DeviceClock::Now();
    FirstLogin = now;
    LastLogin = now;
    NextWatchAd = DateTimeExtension::SyncedTime(now);
    // Date() drops the time of day, so a record built on the 3rd at 15:30 gets midnight at the
    // start of the 4th.
    NextFreeCoins = DateTimeExtension::SyncedTime(now.Date().AddDays(1));
    NextFreeSpin = DateTimeExtension::SyncedTime(now);
    LastEnergyRefill = DateTimeExtension::SyncedTime(now);
}

namespace {

// The visitor for ExpressLocalDates. A Local 10:00 moved from UTC+2 to UTC+5 goes through 08:00
// UTC and becomes 13:00.
struct ReexpressLocalDates {
    const common::TimeZone& from;
    const common::TimeZone& to;
    void operator()(const char*, common::DateTime& date, auto&&...) const {
        if (date.Kind() == common::DateTimeKind::Local) date = date.ToUniversalTime(from).ToLocalTime(to);
    }
    // Takes the members that are not dates and leaves them alone, without descending into Stories
    // or the lists. The trailing pack in both overloads accepts the extra tag some members are
    // visited with.
    void operator()(const char*, auto&, auto&&...) const {}
};

} // namespace

void PlayerData::ExpressLocalDates(const common::TimeZone& from, const common::TimeZone& to) {
    ReexpressLocalDates visit{from, to};
    VisitMembers(*this, visit);
}

void PlayerData::SynchronizeTimers(long long offsetMilliseconds) {
    NextFreeSpin = NextFreeSpin.AddMilliseconds(offsetMilliseconds);
    NextWatchAd = NextWatchAd.AddMilliseconds(offsetMilliseconds);
    LastEnergyRefill = LastEnergyRefill.AddMilliseconds(offsetMilliseconds);
}

std::string PlayerData::ToString() const {
    return "Coins: " + std::to_string(coins) + " energy : " + std::to_string(energy) + achievData.value_or("");
}

common::Json PlayerData::ToJson() const { return common::WriteJson(*this); }

bool PlayerData::IsRecordKey(std::string_view text) { return common::IsDatabaseKey(text); }

std::string PlayerData::Serialize() const { return common::DumpCompact(ToJson()); }

PlayerData PlayerData::FromJson(std::string_view text) { return FromDocument(common::ParseDocument(text, kRoot)); }

PlayerData PlayerData::FromDocument(const common::Json& document) {
    return common::ReadRecord<PlayerData>(document, kRoot);
}
