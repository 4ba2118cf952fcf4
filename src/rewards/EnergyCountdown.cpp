/*
 * Derives the wait for the next energy point from the record and the clock, then formats it as
 * text.
 */
#include "rewards/EnergyCountdown.h"

#include <cmath>
#include <cstdio>

#include "common/DeviceClock.h"
#include "player/DateTimeExtension.h"
#include "player/Player.h"
#include "player/PlayerData.h"

std::optional<double> EnergyCountdown::SecondsLeft(const PlayerData& record, const common::DateTime& syncedNow) {
    if (record.energy >= PlayerData::energyMax) return std::nullopt;
    // A refill at 10:00 read at 11:30 leaves 30 minutes, returned as 1800.0.
    const std::int64_t left = record.LastEnergyRefill.Ticks() + RefillTicks - syncedNow.Ticks();
    if (left <= 0) return 0.0;
    return static_cast<double>(left) / common::DateTime::TicksPerSecond;
}

std::string EnergyCountdown::FormatTime(double seconds) {
    if (!(seconds > 0)) seconds = 0; // also NaN
    const auto whole = static_cast<long long>(std::floor(seconds));
    char text[32];
    // For 3725 seconds the parts are 1, 62 % 60 = 2 and 5, giving "01:02:05".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

std::optional<std::string> EnergyCountdown::Text() {
    const auto left = SecondsLeft(Player::PlayerData(), DateTimeExtension::SyncedTime(common::DeviceClock::Now()));
    // Full energy gives no text, unlike a point that is due, which shows "00:00:00".
    if (!left) return std::nullopt;
    return FormatTime(*left);
}
