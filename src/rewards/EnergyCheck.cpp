/*
 * Compares the player's energy with checkCounter on waking and sets the button's interactable flag
 * to match.
 */
#include "rewards/EnergyCheck.h"

#include "engine/Object.h"
#include "player/Player.h"

void EnergyCheck::OnWake() {
    if (!button)
        if (auto* own = GetObject().Get<engine::UiButton>()) button = own->GetHandle<engine::UiButton>();
    if (auto* b = button.Get()) b->interactable = Player::Instance().Energy() >= checkCounter;
}
