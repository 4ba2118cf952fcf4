/*
 * Keeps the coin and energy labels in step with the Player and opens the shop from either button.
 * OnStart writes the first values, then subscribes to coin, energy and user-data events, whose
 * handlers read the totals afresh. At zero energy the refill countdown takes the place of the
 * energy number, and OnFixedTick updates it while updateEnergyText is set.
 */
#include "shell/overlay/PlayerUI.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Object.h"
#include "player/Player.h"
#include "player/cloud/DBProcessor.h"
#include "player/purchase/ShopOpener.h"
#include "rewards/PlayerEnergyRefill.h"
#include "shell/shop/ShopScreen.h"

using engine::Log;

namespace {

// Switches the label's whole object, so anything placed under it appears and disappears too.
void Show(const engine::Handle<engine::UiText>& label, bool on) {
    if (auto* l = label.Get()) l->GetObject().Activate(on);
}

void OpenShop() {
    if (!ShopOpener::Open()) Log::Warning("PlayerUI: there is no shop panel");
}

} // namespace

void PlayerUI::OnStart() {
    player = Player::Instance().GetHandle<Player>();
    if (auto* countdown = EnergyRefillText.Get()) countdown->ticking = true; // a clock: no redraw per second
    // The events report only changes, so the starting totals are written here.
    WriteCoins();
    WriteEnergy();
    auto self = GetHandle<PlayerUI>();
    coinChange_ = Player::OnCoinChange.Connect([self](int award, int previous) {
        if (auto* ui = self.Get()) ui->RewardCoins(award, previous);
    });
    energyChange_ = Player::OnEnergyChange.Connect([self](int amount, int previous) {
        if (auto* ui = self.Get()) ui->RewardEnergy(amount, previous);
    });
    userDataLoaded_ = DBProcessor::OnUserDataLoaded.Connect([self] {
        if (auto* ui = self.Get()) ui->UpdateCurrent();
    });
    subscribed_ = true;
    if (auto* b = CoinButton.Get())
        coinClick_ = b->AddClickAction([self] {
            if (auto* ui = self.Get()) ui->CoinButtonClick();
        });
    if (auto* b = EnergyButton.Get())
        energyClick_ = b->AddClickAction([self] {
            if (auto* ui = self.Get()) ui->EnergyButtonClick();
        });
    UpdateEnergyTextVisibility();
}

void PlayerUI::OnDestroyed() {
    // Nothing was connected if the component never started, and a second call finds the flag
    // cleared.
    if (!subscribed_) return;
    coinChange_.Reset();
    energyChange_.Reset();
    userDataLoaded_.Reset();
    if (auto* b = CoinButton.Get()) b->RemoveClickAction(coinClick_);
    if (auto* b = EnergyButton.Get()) b->RemoveClickAction(energyClick_);
    subscribed_ = false;
}

void PlayerUI::OnFixedTick() {
    // The countdown's source is the clock, asked afresh on every tick.
    if (!updateEnergyText || !EnergyRefillText) return;
    // When there is no countdown text, the label keeps its last one.
    if (const auto text = PlayerEnergyRefill::CountdownText()) UpdateEnergyText(*text);
}

void PlayerUI::UpdateEnergyTextVisibility() {
    // Without a countdown label nothing is swapped, so the energy number stays visible even at 0.
    if (!EnergyRefillText) return;
    // Energy 0 or below shows the countdown and hides the number; energy 1 does the reverse. The
    // flag set here also starts and stops the updates in OnFixedTick.
    const bool empty = Player::Instance().Energy() <= 0;
    updateEnergyText = empty;
    Show(EnergyRefillText, empty);
    Show(CurrentEnergyText, !empty);
}

void PlayerUI::UpdateEnergyText(const std::string& text) {
    // Tested again for callers other than the tick: a text that arrives while energy remains is
    // dropped.
    if (!updateEnergyText) return;
    try {
        if (auto* label = EnergyRefillText.Get()) label->SetText(text);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

// The event's amounts are ignored. Writing the player's total keeps the label right even if a
// change was missed or reported twice.
void PlayerUI::RewardCoins(int, int) { WriteCoins(); }

void PlayerUI::RewardEnergy(int, int) {
    WriteEnergy();
    UpdateEnergyTextVisibility();
}

void PlayerUI::UpdateCurrent() {
    // Comes first, so the labels below show the totals the player holds after it. The visibility
    // check is repeated because loaded energy may cross zero.
    Player::Instance().SetPlayerData();
    WriteCoins();
    WriteEnergy();
    UpdateEnergyTextVisibility();
}

void PlayerUI::CoinButtonClick() { OpenShop(); }
void PlayerUI::EnergyButtonClick() { OpenShop(); }

void PlayerUI::WriteCoins() {
    if (auto* label = CurrentCoinsText.Get()) label->SetText(std::to_string(Player::Instance().Coins()));
}

void PlayerUI::WriteEnergy() {
    if (auto* label = CurrentEnergyText.Get()) label->SetText(std::to_string(Player::Instance().Energy()));
}
