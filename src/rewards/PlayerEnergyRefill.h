#pragma once
#include "common/Global.h"
#include <cstdint>
#include <optional>
#include <string>

#include "common/DateTime.h"
#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class PlayerData;

// Brings energy back over time: one point every 2 hours, counted from the record's LastEnergyRefill
// on the synced clock, up to the maximum of 2. Energy above the maximum (a promo code) is left as it
// is. The countdown shown in the interface is raised on every fixed tick while a point is pending.
//
// The countdown is worked out from the clock on every tick, never counted down by the ticks
// themselves: fixed ticks stand still at time scale 0 (offline) and while the app is paused, and that
// time must still count towards the next point.
class PlayerEnergyRefill : public engine::Component {
public:
    static constexpr std::int64_t refillTime = 2 * common::DateTime::TicksPerHour; // 72,000,000,000 ticks

    float tm = 0;       // seconds left until the next point
    bool _init = false; // true once the start routine has settled the missed time

    // The countdown text ("hh:mm:ss"), raised on every fixed tick while a point is pending.
    static inline common::Global<Event<const std::string&>> OnRefillTextUpdate;

    // Grants the whole periods that have passed since LastEnergyRefill.
    void UpdateEnergy();

    // "hh:mm:ss" of the whole seconds (5400.4 gives "01:30:00"); hours past a day keep counting, and
    // anything not above 0 reads "00:00:00".
    static std::string FormatTime(double seconds);

    // Seconds from `syncedNow` until the next point of `record` (0 once it is due and not yet granted,
    // more than 2 hours while the clock stands before the refill time); none at or above the maximum.
    static std::optional<double> SecondsLeft(const PlayerData& record, const common::DateTime& syncedNow);
    // The countdown of the player's record on the synced clock now, formatted; none at or above the
    // maximum. What the coins and energy panel shows between the ticks' texts.
    static std::optional<std::string> CountdownText();
    // The device's time now passed through the server offset: the clock every energy time is on.
    static common::DateTime SyncedNow();

protected:
    void OnStart() override;
    void OnFixedTick() override;

private:
    engine::Routine Starting();
};
