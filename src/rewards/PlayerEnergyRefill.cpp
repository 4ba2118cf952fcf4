#include "rewards/PlayerEnergyRefill.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/DateTimeExtension.h"
#include "common/DeviceClock.h"
#include "engine/Log.h"
#include "player/Player.h"
#include "player/records/PlayerData.h"

using common::DateTime;
using engine::Log;

namespace {

double SecondsOf(std::int64_t ticks) { return static_cast<double>(ticks) / DateTime::TicksPerSecond; }

// Every span is measured between UTC instants: a device-local reading moves with the zone and jumps
// at daylight-saving changes, and those hours are no time that passed.
DateTime SyncedNowUtc() { return DateTimeExtension::SyncedTime(common::DeviceClock::NowUtc()); }

// The refill time as an instant, at most one refill interval ahead of now: a refill time stamped by a
// clock that ran fast would otherwise hold the next point back for as long as the clock was ahead.
DateTime RefillInstant(const DateTime& lastRefill, const DateTime& nowUtc) {
    return std::min(lastRefill.ToUniversalTime(), nowUtc.AddTicks(PlayerEnergyRefill::refillTime));
}

// The record keeps its refill time on the device's clock, with its offset.
void StoreRefill(Player& player, const DateTime& instant) { player.LastEnergyRefill(instant.ToLocalTime()); }

// Stores the capped refill time, so the cap stays where it was put instead of moving on with now.
DateTime SettledRefill(Player& player, const DateTime& nowUtc) {
    const DateTime refill = RefillInstant(player.LastEnergyRefill(), nowUtc);
    if (refill < player.LastEnergyRefill().ToUniversalTime()) {
        Log::Warning("Energy refill: the refill time " + player.LastEnergyRefill().ToIsoString() +
                     " lies more than one refill interval ahead of the clock; counted from " +
                     refill.ToLocalTime().ToIsoString());
        StoreRefill(player, refill);
    }
    return refill;
}

} // namespace

common::DateTime PlayerEnergyRefill::SyncedNow() { return DateTimeExtension::SyncedTime(common::DeviceClock::Now()); }

std::optional<double> PlayerEnergyRefill::SecondsLeft(const PlayerData& record, const common::DateTime& syncedNow) {
    if (record.energy >= PlayerData::energyMax) return std::nullopt;
    const DateTime now = syncedNow.ToUniversalTime();
    const std::int64_t left = RefillInstant(record.LastEnergyRefill, now).AddTicks(refillTime).TicksSince(now);
    return left <= 0 ? 0.0 : SecondsOf(left);
}

std::optional<std::string> PlayerEnergyRefill::CountdownText() {
    const auto left = SecondsLeft(Player::PlayerData(), SyncedNow());
    if (!left) return std::nullopt;
    return FormatTime(*left);
}

std::string PlayerEnergyRefill::FormatTime(double seconds) {
    if (!(seconds > 0)) seconds = 0; // NaN too
    const auto whole = static_cast<long long>(std::floor(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

void PlayerEnergyRefill::OnStart() { StartRoutine(Starting()); }

engine::Routine PlayerEnergyRefill::Starting() {
    while (!Player::instance) co_await engine::NextFrame();
    Log::Info("Energy Refill System 0.3a");
    auto& player = Player::Instance();
    if (player.Energy() >= PlayerData::energyMax) {
        // While full, the wait for a spent point starts from now.
        player.LastEnergyRefill(SyncedNow());
        co_await engine::NextFrame();
    } else {
        const auto now = SyncedNowUtc();
        if (now.TicksSince(SettledRefill(player, now)) > refillTime) UpdateEnergy();
        else tm = static_cast<float>(*SecondsLeft(Player::PlayerData(), now));
    }
    _init = true;
}

void PlayerEnergyRefill::UpdateEnergy() {
    auto& player = Player::Instance();
    if (player.Energy() >= PlayerData::energyMax) {
        Log::Info("Player.Instance.Energy >= PlayerData.energyMax");
        return;
    }
    const auto now = SyncedNowUtc();
    const std::int64_t elapsed = now.TicksSince(SettledRefill(player, now));
    if (elapsed < refillTime) return; // a clock set back lands here too: nothing is granted
    const std::int64_t periods = elapsed / refillTime;
    if (player.Energy() + periods >= PlayerData::energyMax) {
        player.Energy(PlayerData::energyMax);
        Log::Info("Last energy refill " + player.LastEnergyRefill().ToIsoString());
        StoreRefill(player, now); // travels with the next save
        return;
    }
    // One period and the energy at 0: the part of the next period already run still counts.
    const auto refill = now.AddTicks(-(elapsed - refillTime));
    StoreRefill(player, refill);
    tm = static_cast<float>(SecondsOf(refill.AddTicks(refillTime).TicksSince(now)));
    Log::Error(Log::Format("{0}", tm));
    Log::Info("Last energy refill " + player.LastEnergyRefill().ToIsoString());
    player.Energy(player.Energy() + 1); // this save carries the new refill time
}

void PlayerEnergyRefill::OnFixedTick() {
    if (!_init || !Player::instance) return;
    auto& player = Player::Instance();
    if (player.Energy() >= PlayerData::energyMax) return;
    const auto now = SyncedNowUtc();
    SettledRefill(player, now);
    tm = static_cast<float>(*SecondsLeft(Player::PlayerData(), now));
    if (tm > 0) OnRefillTextUpdate.Raise(FormatTime(tm));
    else UpdateEnergy();
}
