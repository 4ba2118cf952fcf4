#include "rewards/PlayerEnergyRefill.h"

#include <gtest/gtest.h>

#include "common/DeviceClock.h"
#include "common/TimeZone.h"
#include "player/Player.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/SummerTime.h"

using common::DateTime;

// The device clock runs with the host's real time from a fixed instant (UTC, zone +00:00), so
// frames, pauses and time scale 0 move it the way a real clock moves.
class EnergyRefillTest : public EngineTest {
protected:
    EnergyRefillTest() {
        common::DeviceClock::SetZone(std::make_shared<common::FixedTimeZone>(0));
        common::DeviceClock::SetSource(
            [this] { return start.AddTicks(static_cast<std::int64_t>(host.RealTime() * DateTime::TicksPerSecond)); });
        PlayerEnergyRefill::OnRefillTextUpdate.Subscribe([this](const std::string& t) { texts.push_back(t); });
    }

    static DateTime Ago(int hours, int minutes) {
        return DateTime(start.Ticks(), common::DateTimeKind::Local).AddMinutes(-(hours * 60 + minutes));
    }
    void Record(int energy, DateTime lastRefill) {
        auto& player = Player::Instance();
        player.playerData->energy = energy;
        player.LastEnergyRefill(lastRefill);
    }
    PlayerEnergyRefill& StartRefill() { return host.CreateObject("Refill").Add<PlayerEnergyRefill>(); }
    static int Energy() { return Player::Instance().Energy(); }
    DateTime Now() const { return common::DeviceClock::Now(); }
    void Tick() { host.Step(engine::Host::FixedDeltaTime); } // one frame of exactly one fixed tick

    static inline const DateTime start{2024, 5, 1, 10, 0, 0, common::DateTimeKind::Utc};

    LogCapture log;
    std::vector<std::string> texts;
};

struct StartCase {
    const char* name;
    int energy;
    int hoursAgo, minutesAgo;
    int energyAfterStart;
    bool restamped;            // LastEnergyRefill becomes now; else it stands this many minutes before the
    int refillMinutesAgoAfter; // instant the test began
    const char* firstText;     // nullptr: no countdown is raised
};

class EnergyStartTable : public EnergyRefillTest, public testing::WithParamInterface<StartCase> {};

TEST_P(EnergyStartTable, SettlesTheMissedTimeThenCountsDown) {
    const auto& c = GetParam();
    Record(c.energy, Ago(c.hoursAgo, c.minutesAgo));
    StartRefill();
    Tick(); // starts it, then its first fixed tick
    EXPECT_EQ(Energy(), c.energyAfterStart);
    EXPECT_EQ(Player::Instance().LastEnergyRefill(), c.restamped ? Now() : Ago(0, c.refillMinutesAgoAfter));
    if (c.firstText) {
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), c.firstText);
    } else {
        EXPECT_TRUE(texts.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Energy, EnergyStartTable,
                         testing::Values(
                             // One period passed: the half hour already run counts towards the next point.
                             StartCase{"ZeroAfterTwoAndAHalfHours", 0, 2, 30, 1, false, 30, "01:29:59"},
                             StartCase{"ZeroAfterFourHoursTen", 0, 4, 10, 2, true, 0, nullptr},
                             StartCase{"OneAfterOneHour", 1, 1, 0, 1, false, 60, "00:59:59"},
                             // Above the maximum (a promo code): left alone, and the refill time is restamped.
                             StartCase{"ThreeIsLeftAlone", 3, 30, 0, 3, true, 0, nullptr},
                             // A clock set back: nothing granted, the countdown shows more than two hours.
                             StartCase{"ClockSetBack", 1, -1, 0, 1, false, -60, "02:59:59"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnergyRefillTest, ExactlyTwoHoursIsGrantedOnTheFirstTickNotAtStart) {
    Record(1, Ago(2, 0));
    host.SetTimeScale(0); // the start pass runs, no fixed tick does
    StartRefill();
    host.Step(0);
    EXPECT_TRUE(log.Contains("Energy Refill System 0.3a"));
    EXPECT_EQ(Energy(), 1); // the start test is strict
    host.SetTimeScale(1);
    Tick();
    EXPECT_EQ(Energy(), 2);
    EXPECT_TRUE(texts.empty());
}

TEST_F(EnergyRefillTest, TimeAtScaleZeroAndWhilePausedStillCounts) {
    Record(1, Ago(1, 0));
    StartRefill();
    Tick();
    ASSERT_EQ(texts.back(), "00:59:59");
    // Offline: no fixed ticks for half an hour of real time.
    host.SetTimeScale(0);
    const auto before = texts.size();
    host.Step(1800);
    EXPECT_EQ(texts.size(), before);
    host.SetTimeScale(1);
    Tick();
    EXPECT_EQ(texts.back(), "00:29:59");
    // The app in the background for an hour: the point is granted on the first tick back.
    host.SetTimeScale(0);
    host.Step(3600);
    host.SetTimeScale(1);
    Tick();
    EXPECT_EQ(Energy(), 2);
}

TEST_F(EnergyRefillTest, APointSpentFromFullIsNotHandedStraightBack) {
    // Full for days, the refill time never restamped since (no refill component ran).
    Record(2, Ago(240, 0));
    Player::Instance().Energy(1);
    EXPECT_EQ(Player::Instance().LastEnergyRefill(), Now());
    StartRefill();
    Tick();
    EXPECT_EQ(Energy(), 1);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "01:59:59");
}

TEST_F(EnergyRefillTest, SpendingBelowTheMaximumKeepsTheRunningCountdown) {
    Record(1, Ago(1, 15));
    Player::Instance().Energy(0);
    EXPECT_EQ(Player::Instance().LastEnergyRefill(), Ago(1, 15));
}

TEST_F(EnergyRefillTest, WaitsForThePlayerThenLogsItsVersion) {
    auto& refill = StartRefill();
    StepFrames(2);
    EXPECT_FALSE(refill._init);
    EXPECT_FALSE(log.Contains("Energy Refill System 0.3a"));
    Player::Instance();
    StepFrames(3);
    EXPECT_TRUE(refill._init);
    EXPECT_TRUE(log.Contains("Energy Refill System 0.3a"));
}

// The device's zone moves while the game runs; the refill time was stamped an hour before, on the
// zone the test began in.
struct ZoneMove {
    const char* name;
    int offsetMinutes;
};

class EnergyZoneMoveTable : public EnergyRefillTest, public testing::WithParamInterface<ZoneMove> {};

TEST_P(EnergyZoneMoveTable, MovesNeitherTheCountdownNorTheSavedRefillTime) {
    Record(1, Ago(1, 0));
    StartRefill();
    Tick();
    ASSERT_EQ(texts.back(), "00:59:59");
    common::DeviceClock::SetZone(std::make_shared<common::FixedTimeZone>(GetParam().offsetMinutes));
    Tick();
    EXPECT_EQ(Energy(), 1) << "no point for the hours the zone moved";
    EXPECT_EQ(texts.back(), "00:59:59");
    // What a save writes: the same instant, in the new zone's wall clock and offset.
    const auto saved = DateTime::ParseIso(Player::PlayerData().ToJson()["LastEnergyRefill"].get<std::string>());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ToUniversalTime(), start.AddHours(-1));
}

INSTANTIATE_TEST_SUITE_P(Energy, EnergyZoneMoveTable,
                         testing::Values(ZoneMove{"ThreeZonesEast", 180}, ZoneMove{"FiveZonesWest", -300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnergyRefillTest, TheHourAClockChangeSkipsIsNotCountedTowardsThePoint) {
    // Stamped an hour and a half ago; the clocks went forward half an hour ago.
    common::DeviceClock::SetZone(std::make_shared<SummerTimeFrom>(start.AddMinutes(-30)));
    Record(0, start.AddMinutes(-90).ToLocalTime());
    StartRefill();
    Tick();
    EXPECT_EQ(Energy(), 0);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "00:29:59");
}

TEST_F(EnergyRefillTest, ARefillTimeFarAheadOfTheClockHoldsThePointBackOneIntervalAtMost) {
    // Stamped while the clock was a year fast; the clock is right again.
    Record(1, Now().AddDays(365));
    StartRefill();
    Tick();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "04:00:00") << "counted from one interval ahead of now";
    EXPECT_EQ(Player::Instance().LastEnergyRefill(), Now().AddTicks(PlayerEnergyRefill::refillTime))
        << "kept where it was capped, so it no longer moves on with the clock";
    const auto later = [this](int hours) { // the app in the background: no ticks meanwhile
        host.SetTimeScale(0);
        host.Step(hours * 3600.0);
        host.SetTimeScale(1);
        Tick();
    };
    later(3);
    EXPECT_EQ(texts.back(), "00:59:59");
    later(1);
    EXPECT_EQ(Energy(), 2);
}

TEST(EnergyFormatTime, WholeSecondsAsHoursMinutesSeconds) {
    EXPECT_EQ(PlayerEnergyRefill::FormatTime(5400.4), "01:30:00");
    EXPECT_EQ(PlayerEnergyRefill::FormatTime(5399.98), "01:29:59");
    EXPECT_EQ(PlayerEnergyRefill::FormatTime(0), "00:00:00");
    EXPECT_EQ(PlayerEnergyRefill::FormatTime(-3), "00:00:00");
    EXPECT_EQ(PlayerEnergyRefill::FormatTime(90000), "25:00:00");
}
