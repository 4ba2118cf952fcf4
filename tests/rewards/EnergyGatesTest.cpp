/*
 * Covers two components that use the player's energy: one enables a button when there is enough of
 * it, the other takes a handed-over amount off it at scene start. Both act once, so each test sets
 * the energy or the amount before the component wakes or starts.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "player/CoverSave.h"
#include "player/Player.h"
#include "rewards/Energy.h"
#include "rewards/EnergyCheck.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

class EnergyGatesTest : public EngineTest {
protected:
    LogCapture log;
};

TEST_F(EnergyGatesTest, EnergyCheckEnablesTheButtonAtTheDefaultOfTwoOnly) {
    for (const auto& [energy, usable] :
         std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}, {3, true}}) {
        Player::Instance().playerData->energy = energy;
        auto& object = host.CreateObject("Play");
        auto& button = object.Add<engine::UiButton>();
        // Added after the button because the check wakes here and, having been given no button,
        // uses the one on its own object.
        object.Add<EnergyCheck>();
        EXPECT_EQ(button.interactable, usable) << "energy " << energy;
        // It reads the energy once, when it wakes.
        Player::Instance().playerData->energy = usable ? 0 : 2;
        StepFrames(1);
        EXPECT_EQ(button.interactable, usable);
    }
}

TEST_F(EnergyGatesTest, EnergyCheckUsesTheButtonItIsGivenAndItsOwnCounter) {
    Player::Instance().playerData->energy = 1;
    auto& other = host.CreateObject("Other").Add<engine::UiButton>();
    auto& gate = host.CreateObject("Gate");
    // While the object is inactive the check does not wake, which leaves time to set its button
    // and counter. Waking first would use the default of two, and an energy of 1 would fail it.
    gate.Activate(false);
    auto& check = gate.Add<EnergyCheck>();
    check.button = other.GetHandle<engine::UiButton>();
    check.checkCounter = 1;
    gate.Activate(true);
    EXPECT_TRUE(other.interactable);
}

TEST_F(EnergyGatesTest, EnergyTakesTheHandedOverAmountWhenItsSceneStarts) {
    Player::Instance().playerData->energy = 2;
    int changes = 0;
    Player::OnEnergyChange.Subscribe([&](int, int) { ++changes; });
    host.CreateObject("Energy").Add<Energy>();
    StepFrames(1);
    // The log line proves that the component ran, so the unchanged energy below is its result for
    // an amount of 0.
    EXPECT_TRUE(log.Contains("CoverSave.Coint = 0"));
    EXPECT_EQ(Player::Instance().Energy(), 2);
    EXPECT_EQ(changes, 0);

    // An amount of 1 takes the energy from 2 to 1 and raises one change.
    CoverSave::Coint = 1;
    host.CreateObject("Energy").Add<Energy>();
    StepFrames(1);
    EXPECT_EQ(Player::Instance().Energy(), 1);
    EXPECT_EQ(changes, 1);
}
