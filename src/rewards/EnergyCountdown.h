#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/DateTime.h"

class PlayerData;

// The countdown to the next energy point that the coins and energy counters show. Energy comes back
// one point every 2 hours, counted from the record's LastEnergyRefill on the synced clock, while it
// is below the maximum of 2. The time left is worked out from the clock each time it is asked, never
// counted down per frame, so a dropped frame, a paused app or a scene change cannot make it drift.
//
// Granting the points is the energy refill's business; this only reads the record.
struct EnergyCountdown {
    static constexpr std::int64_t RefillTicks = 2 * common::DateTime::TicksPerHour;

    // Seconds from `syncedNow` until the next point (0 once it is due and not yet granted); none while
    // the energy is at or above the maximum. A clock set back shows more than 2 hours.
    static std::optional<double> SecondsLeft(const PlayerData& record, const common::DateTime& syncedNow);
    // "hh:mm:ss" of the whole seconds (5400.4 gives "01:30:00"); hours beyond a day keep counting.
    static std::string FormatTime(double seconds);
    // The text to show now for the player's record: SecondsLeft on the synced device clock, formatted.
    static std::optional<std::string> Text();
};
