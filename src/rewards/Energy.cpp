/*
 * Subtracts CoverSave::Coint from the player's energy by adding its negative, once per start.
 */
#include "rewards/Energy.h"

#include "engine/Log.h"
#include "player/CoverSave.h"
#include "player/Player.h"

void Energy::OnStart() {
    engine::Log::Info(engine::Log::Format("CoverSave.Coint = {0}", CoverSave::Coint));
    auto& player = Player::Instance();
    player.AddEnergy(-CoverSave::Coint);
}
