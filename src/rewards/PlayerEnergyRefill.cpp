#include "rewards/PlayerEnergyRefill.h"

#include <cmath>
#include <cstdio>

#include "common/DeviceClock.h"
#include "engine/Log.h"
#include "player/DateTimeExtension.h"
#include "player/Player.h"
#include "player/PlayerData.h"

using engine::Log;

namespace {
double SecondsOf(std::int64_t ticks) { return static_cast<double>(ticks) / common::DateTime::TicksPerSecond; }
} // namespace

common::DateTime PlayerEnergyRefill::SyncedNow() { return DateTimeExtension::SyncedTime(common::DeviceClock::Now()); }

std::optional<double> PlayerEnergyRefill::SecondsLeft(const PlayerData& record, const common::DateTime& syncedNow) {
    if (record.energy >= PlayerData::energyMax) return std::nullopt;
    const std::int64_t left = record.LastEnergyRefill.Ticks() + refillTime - syncedNow.Ticks();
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
        const auto now = SyncedNow();
        if (now.TicksSince(player.LastEnergyRefill()) > refillTime) UpdateEnergy();
        else tm = static_cast<float>(SecondsOf(player.LastEnergyRefill().Ticks() + refillTime - now.Ticks()));
    }
    _init = true;
}

void PlayerEnergyRefill::UpdateEnergy() {
    auto& player = Player::Instance();
    if (player.Energy() >= PlayerData::energyMax) {
        Log::Info("Player.Instance.Energy >= PlayerData.energyMax");
        return;
    }
    const auto now = SyncedNow();
    const std::int64_t elapsed = now.TicksSince(player.LastEnergyRefill());
    if (elapsed < refillTime) return; // a clock set back lands here too: nothing is granted
    const std::int64_t periods = elapsed / refillTime;
    if (player.Energy() + periods >= PlayerData::energyMax) {
        player.Energy(PlayerData::energyMax);
        Log::Info("Last energy refill " + player.LastEnergyRefill().ToIsoString());
        player.LastEnergyRefill(now); // travels with the next save
        return;
    }
    // One period and the energy at 0: the part of the next period already run still counts.
    const auto refill = now.AddTicks(-(elapsed - refillTime));
    player.LastEnergyRefill(refill);
    tm = static_cast<float>(SecondsOf(refill.Ticks() + refillTime - now.Ticks()));
    Log::Error(Log::Format("{0}", tm));
    Log::Info("Last energy refill " + refill.ToIsoString());
    player.Energy(player.Energy() + 1); // this save carries the new refill time
}

void PlayerEnergyRefill::OnFixedTick() {
    if (!_init || !Player::instance) return;
    const auto left = SecondsLeft(Player::PlayerData(), SyncedNow());
    if (!left) return;
    tm = static_cast<float>(*left);
    if (tm > 0) OnRefillTextUpdate.Raise(FormatTime(tm));
    else UpdateEnergy();
}
