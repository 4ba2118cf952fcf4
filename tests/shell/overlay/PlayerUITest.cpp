/*
 * Follows the coin and energy counters from the player record to the overlay's texts. The record
 * or the clock is changed, either an event or a stepped frame carries the change over, and the
 * shown text is compared. At zero energy a countdown replaces the energy counter, and the last
 * test checks that destroying the overlay removes the counters' event subscriptions.
 */
#include "shell/overlay/PlayerUI.h"

#include <gtest/gtest.h>

#include "common/DeviceClock.h"
#include "player/Player.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/PlayerData.h"
#include "shell/overlay/OverlayFixture.h"
#include "support/TestGlobals.h"

namespace {

// The counters of the shipped overlay on stepped time, with the device clock fixed and moved by hand.
class PlayerUITest : public OverlayFixture {
protected:
    PlayerUITest() { SetClock(Now()); }
    static common::DateTime Now() { return common::DateTime(2024, 5, 1, 12, 0, 0, common::DateTimeKind::Local); }
    void SetClock(common::DateTime local) { SetFixedClock(local.WithKind(common::DateTimeKind::Utc), 0); }
};

TEST_F(PlayerUITest, CountersShowTheRecordAndFollowItsEvents) {
    UIOverlay& overlay = MakeOverlay();
    // 50 coins and 2 energy are what the player record holds here without any setup by the test.
    EXPECT_EQ(Text(overlay, "CoinsText"), "50");
    EXPECT_EQ(Text(overlay, "EnergyText"), "2");
    EXPECT_TRUE(Shown(overlay, "EnergyText"));
    EXPECT_FALSE(Shown(overlay, "RefillText"));

    // No frame is stepped between the setters and the checks, so the counters must update inside
    // the event itself.
    Player::Instance().Coins(70);
    EXPECT_EQ(Text(overlay, "CoinsText"), "70");
    // A cloud listener stores silently and announces (0, new): the counter reads the record anyway.
    Player::Instance().SetCoinsSilent(90);
    EXPECT_EQ(Text(overlay, "CoinsText"), "90");
    Player::Instance().SetEnergy(1);
    EXPECT_EQ(Text(overlay, "EnergyText"), "1");
}

TEST_F(PlayerUITest, AtNoEnergyTheCountdownTakesTheCounterPlaceUntilAPointComesBack) {
    // The record is prepared before the overlay exists, so the countdown has to be right from the
    // first frame, without an energy event.
    Player::PlayerData().energy = 0;
    Player::PlayerData().LastEnergyRefill = Now().AddMinutes(-30);
    UIOverlay& overlay = MakeOverlay();
    EXPECT_TRUE(Shown(overlay, "RefillText"));
    EXPECT_FALSE(Shown(overlay, "EnergyText"));
    // The wait for a point is two hours: with 30 minutes gone, 01:30:00 remains.
    EXPECT_EQ(Text(overlay, "RefillText"), "01:30:00");

    // The text follows the clock, not the number of ticks: a long frame costs nothing.
    SetClock(Now().AddSeconds(61));
    host.Step(0.02);
    // 61 seconds off 01:30:00 leaves 01:28:59, although just one frame of 0.02 s was stepped.
    EXPECT_EQ(Text(overlay, "RefillText"), "01:28:59");

    Player::Instance().SetEnergy(1);
    EXPECT_FALSE(Shown(overlay, "RefillText"));
    EXPECT_TRUE(Shown(overlay, "EnergyText"));
    // At 120 seconds a running countdown would read 01:28:00. With energy back at 1 the text must
    // keep its last value, both through the frames and when a new text is handed in directly.
    SetClock(Now().AddSeconds(120));
    StepFrames(3, 0.02);
    overlay.content->FindDescendant("PlayerUI")->Get<PlayerUI>()->UpdateEnergyText("00:00:01");
    EXPECT_EQ(Text(overlay, "RefillText"), "01:28:59") << "later countdown texts are ignored";
}

TEST_F(PlayerUITest, EveryLoadOfTheCloudRecordIsAdoptedAndShown) {
    UIOverlay& overlay = MakeOverlay();
    auto loaded = std::make_shared<PlayerData>();
    loaded->coins = 7;
    loaded->energy = 0;
    // Three hours exceed the two-hour wait, so the remaining time would be negative; the text is
    // expected to stop at zero.
    loaded->LastEnergyRefill = Now().AddHours(-3);
    DBProcessor::LoadedPlayerData = loaded;
    DBProcessor::OnUserDataLoaded.Raise();
    // Compares pointers: the player takes over the loaded record itself, not a copy of its values.
    EXPECT_EQ(Player::Instance().playerData, loaded);
    EXPECT_EQ(Text(overlay, "CoinsText"), "7");
    EXPECT_TRUE(Shown(overlay, "RefillText"));
    host.Step(0.02);
    EXPECT_EQ(Text(overlay, "RefillText"), "00:00:00") << "due, and not granted by the counters";
}

TEST_F(PlayerUITest, DestroyedCountersLetGoOfEveryEvent) {
    // Creating the player first keeps anything its construction subscribes out of the baseline
    // counts.
    Player::Instance();
    const auto coins = Player::OnCoinChange.Count(), energy = Player::OnEnergyChange.Count();
    const auto loads = DBProcessor::OnUserDataLoaded.Count();
    UIOverlay& overlay = MakeOverlay();
    EXPECT_EQ(Player::OnCoinChange.Count(), coins + 1);
    overlay.GetObject().Destroy();
    host.Step(0.02);
    EXPECT_EQ(Player::OnCoinChange.Count(), coins);
    EXPECT_EQ(Player::OnEnergyChange.Count(), energy);
    EXPECT_EQ(DBProcessor::OnUserDataLoaded.Count(), loads);
    // Raises the coin event once more after the destruction, when a leftover handler would reach
    // counters that are gone.
    Player::Instance().SetCoinsSilent(3);
}

} // namespace
