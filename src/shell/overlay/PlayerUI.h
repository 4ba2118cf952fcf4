#pragma once
#include <string>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

class Player;

// The coin and energy counters of the overlay. They follow the player's coin and energy events and
// every load of the cloud record. While the energy is 0 or less the energy counter gives way to the
// countdown to the next point, which is rewritten on every fixed tick from PlayerEnergyRefill::CountdownText.
class PlayerUI : public engine::Component {
public:
    engine::Handle<Player> player; // taken when the object starts
    engine::Handle<engine::UiText> CurrentCoinsText, CurrentEnergyText;
    engine::Handle<engine::UiText> EnergyRefillText; // may be absent: no countdown then
    engine::Handle<engine::UiButton> CoinButton, EnergyButton;
    bool updateEnergyText = true;                                   // true while the countdown is the label on show
    engine::Handle<engine::UiText> DeltaEnergyText, CoinsDeltaText; // nothing writes them

    void UpdateEnergyTextVisibility();
    // A countdown text; ignored while the energy counter is on show.
    void UpdateEnergyText(const std::string& text);
    // The arguments are the events' (change, previous); the counters always show the record.
    void RewardCoins(int award, int previous);
    void RewardEnergy(int amount, int previous);
    // After a load of the cloud record: the player adopts it and the counters follow.
    void UpdateCurrent();
    void CoinButtonClick();
    void EnergyButtonClick();

protected:
    void OnStart() override;
    void OnFixedTick() override;
    void OnDestroyed() override;

private:
    void WriteCoins();
    void WriteEnergy();

    bool subscribed_ = false;
    Subscription coinChange_, energyChange_, userDataLoaded_;
    Event<>::Token coinClick_ = 0, energyClick_ = 0;
};
