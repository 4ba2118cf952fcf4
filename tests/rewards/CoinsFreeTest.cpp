#include "rewards/CoinsFree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "common/DeviceClock.h"
#include "engine/AssetStore.h"
#include "engine/EngineComponents.h"
#include "engine/Templates.h"
#include "engine/localization/Localization.h"
#include "player/Player.h"
#include "player/cloud/DBProcessor.h"
#include "services/database/EmbeddedDatabase.h"
#include "shell/menu/Migrator.h"
#include "shell/startup/ShellComponents.h"
#include "support/EngineTest.h"
#include "support/OpenDialog.h"
#include "support/SummerTime.h"
#include "support/TempFolder.h"
#include "support/TestCloud.h"
#include "support/TestGlobals.h"

using common::DateTime;
using common::DateTimeKind;
using services::Json;

namespace {

const std::filesystem::path kContent = std::filesystem::path(STORIES_FIXTURES) / ".." / ".." / "content";

DateTime Utc(int day, int hour) { return DateTime(2026, 12, day, hour, 0, 0, DateTimeKind::Utc); }

// The menu's check as a menu start runs it, the shipped "Daily" dialog, and the record in the
// embedded database. Rows {1: 5}, {3: 10}, {7: 20}; the device in a +03:00 zone unless moved.
class CoinsFreeTest : public EngineTest {
protected:
    void SetUp() override {
        SetFixedClock(Utc(27, 9), 180);
        engine::RegisterEngineComponents();
        RegisterShellComponents();
        engine::AssetStore::Shared().SetLocator([](const std::string& key) -> std::optional<std::filesystem::path> {
            auto file = kContent / "shell" / (key + ".json");
            if (std::filesystem::exists(file)) return file;
            return std::nullopt;
        });
        ASSERT_TRUE(engine::Localization::LoadFolder(kContent / "localization"));
        engine::Localization::SetLanguage("English");
        engine::Templates::Instantiate("Prefabs/ModalManager");
        store = std::make_shared<services::Store>(folder.Path());
        cloud = std::make_unique<TestCloud>("u1", std::make_shared<services::EmbeddedDatabase>(store));
        Player::Instance();
    }

    void Settle() {
        for (int i = 0; i < 4; ++i) {
            workers->RunAll();
            host.Step(1.0 / 60);
        }
    }

    // A menu start at `utc`, in a zone of `zoneMinutes`: the menu's migrator runs the check.
    void MenuStart(const DateTime& utc, int zoneMinutes = 180) {
        MenuStart(utc, std::make_shared<common::FixedTimeZone>(zoneMinutes));
    }
    void MenuStart(const DateTime& utc, std::shared_ptr<common::TimeZone> zone) {
        common::DeviceClock::SetSource([utc] { return utc; });
        common::DeviceClock::SetZone(std::move(zone));
        auto& menu = host.CreateObject("DailyReward");
        menu.Add<Migrator>();
        menu.Add<CoinsFree>().Rewards = {{1, 5}, {3, 10}, {7, 20}};
        Settle();
        menu.Destroy();
        Settle();
    }

    std::string Title() { return dialogs::Open() ? dialogs::Open()->m_Title->Text() : std::string("(no dialog)"); }

    // Presses the open dialog's one button; false when there is none.
    bool Take() {
        auto* dialog = dialogs::Open();
        if (!dialog) return false;
        for (const auto& button : dialog->m_Buttons)
            if (button && button->GetObject().IsActive()) {
                button->Click();
                Settle();
                return true;
            }
        return false;
    }

    // The record as the player's last reward left it: paid on the 26th, so due at midnight of the 27th.
    void PaidOnThe26th(int streak, bool skip = false) {
        auto& record = Player::PlayerData();
        record.DailyStreak = streak;
        record.IsSkipDaily = skip;
        record.NextFreeCoins = DateTime(2026, 12, 27, DateTimeKind::Local);
        record.coins = 50;
    }

    Json Stored() {
        auto read = cloud->db->Read("users/u1");
        return read.IsCompleted() && read.Result().exists ? Json::parse(read.Result().json) : Json();
    }

    TempFolder folder;
    std::shared_ptr<services::Store> store;
    std::unique_ptr<TestCloud> cloud;
    LogCapture log;
};

TEST_F(CoinsFreeTest, RewardGrowsWithTheStreakByTheTable) {
    const std::vector<CoinsFree::DailyReward> rows = {{1, 5}, {3, 10}, {7, 20}};
    const std::pair<int, int> cases[] = {{0, 1}, {1, 5}, {2, 5}, {3, 10}, {6, 10}, {7, 20}, {9, 20}};
    for (const auto& [streak, coins] : cases) EXPECT_EQ(CoinsFree::RewardSize(rows, streak), coins) << streak;
    EXPECT_EQ(CoinsFree::RewardSize({}, 5), 1);
}

TEST_F(CoinsFreeTest, DueDatesMissedDaysAndTheSkipFlag) {
    struct Case {
        const char* name;
        DateTime at;
        int streak;
        bool skip;
        bool offered;
        std::string title;
        int coins; // after taking it
        int streakAfter;
        DateTime nextDue; // local: the next midnight, or 20 hours after the payment when that is later
    };
    const auto local = [](int day, int hour, int minute = 0) {
        return DateTime(2026, 12, day, hour, minute, 0, DateTimeKind::Local);
    };
    const std::vector<Case> cases = {
        {"the evening before the due day", Utc(26, 20), 2, false, false, "", 50, 2, {}},
        {"the due day: the streak goes on", Utc(27, 9), 2, false, true, "Congratulations!", 60, 3, local(28, 8)},
        {"the due day's last minute", DateTime(2026, 12, 27, 20, 59, 0, DateTimeKind::Utc), 0, false, true,
         "Congratulations!", 55, 1, local(28, 19, 59)},
        {"the due day's first hours: the next midnight is more than 20 hours away", Utc(26, 22), 2, false, true,
         "Congratulations!", 60, 3, local(28, 0)},
        {"one day missed: the streak is lost", Utc(28, 9), 4, false, true, "Streak lost... you missed 1 day", 51, 0,
         local(29, 8)},
        {"two days missed: the streak is lost", Utc(29, 9), 6, false, true, "Streak lost... you missed 2 days", 51, 0,
         local(30, 8)},
        {"two days missed after an upgrade from the oldest form", Utc(29, 9), 6, true, true, "Congratulations!", 70, 7,
         local(30, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaidOnThe26th(c.streak, c.skip);
        cloud->db->ClearWrites();
        MenuStart(c.at);
        ASSERT_EQ(dialogs::Open() != nullptr, c.offered);
        if (!c.offered) continue;
        EXPECT_EQ(Title(), c.title);
        EXPECT_NE(dialogs::Button("Take " + std::to_string(c.coins - 50) + " <sprite=0>"), nullptr);
        EXPECT_EQ(Player::PlayerData().DailyStreak, c.streak) << "a check alone changes nothing";
        ASSERT_TRUE(Take());
        // Streak, due date and coins travel in the one save the coins make.
        ASSERT_EQ(cloud->db->WritesAt("users/u1").size(), 1u);
        const Json saved = Stored();
        EXPECT_EQ(saved["coins"], c.coins);
        EXPECT_EQ(saved["DailyStreak"], c.streakAfter);
        EXPECT_EQ(saved["IsSkipDaily"], false);
        EXPECT_EQ(saved["NextFreeCoins"], c.nextDue.ToIsoString());
    }
}

TEST_F(CoinsFreeTest, StreakStepsOncePerRewardPaidHoweverOftenItIsOffered) {
    PaidOnThe26th(2);
    MenuStart(Utc(27, 9));
    MenuStart(Utc(27, 10)); // a second menu start before the first dialog is answered
    Settle();
    ASSERT_TRUE(Take());
    EXPECT_EQ(Player::PlayerData().coins, 60);
    EXPECT_EQ(Player::PlayerData().DailyStreak, 3);
    // The second dialog opens once the first is gone; it pays nothing.
    Settle();
    ASSERT_NE(dialogs::Open(), nullptr);
    ASSERT_TRUE(Take());
    EXPECT_EQ(Player::PlayerData().coins, 60);
    EXPECT_EQ(Player::PlayerData().DailyStreak, 3);
    EXPECT_TRUE(log.Contains("The daily reward was paid already"));
    // Another menu start the same day offers nothing; the next day goes on.
    MenuStart(Utc(27, 18));
    EXPECT_EQ(dialogs::Open(), nullptr);
    MenuStart(Utc(28, 9));
    ASSERT_TRUE(Take());
    EXPECT_EQ(Player::PlayerData().DailyStreak, 4);
    EXPECT_EQ(Player::PlayerData().coins, 70);
}

TEST_F(CoinsFreeTest, ZoneChangeNeitherPaysTwiceNorSkipsADay) {
    // Paid at noon in +03:00; due at the next local midnight, 21:00 UTC.
    PaidOnThe26th(1);
    MenuStart(Utc(27, 9));
    ASSERT_TRUE(Take());
    ASSERT_EQ(Player::PlayerData().coins, 55);

    // Flown east to +10:00: at 15:00 UTC the wall clock already reads the 28th, but the due moment
    // has not come.
    MenuStart(Utc(27, 15), 600);
    EXPECT_EQ(dialogs::Open(), nullptr);
    EXPECT_EQ(Player::PlayerData().coins, 55);

    // Flown west to -05:00 instead: the next local day is the next reward, with the streak on.
    MenuStart(Utc(28, 15), -300);
    EXPECT_EQ(Title(), "Congratulations!");
    ASSERT_TRUE(Take());
    EXPECT_EQ(Player::PlayerData().DailyStreak, 3);
    EXPECT_EQ(Player::PlayerData().coins, 65);
    EXPECT_EQ(Stored()["NextFreeCoins"], "2026-12-29T06:00:00-05:00"); // 20 hours after, as midnight is nearer
}

TEST_F(CoinsFreeTest, MovingTheZoneWestEachHourPaysNoMoreThanOnceIn20Hours) {
    // Paid at 23:30 local in +03:00: the next midnight is half an hour away.
    PaidOnThe26th(2);
    MenuStart(DateTime(2026, 12, 27, 20, 30, 0, DateTimeKind::Utc));
    ASSERT_TRUE(Take());
    ASSERT_EQ(Player::PlayerData().DailyStreak, 3);
    // Each hour an hour further west, so the wall clock reads 23:30 again, past the last midnight.
    for (int hour = 1; hour <= 5; ++hour) {
        SCOPED_TRACE(hour);
        MenuStart(DateTime(2026, 12, 27, 20, 30, 0, DateTimeKind::Utc).AddHours(hour), 180 - 60 * hour);
        EXPECT_EQ(dialogs::Open(), nullptr);
    }
    EXPECT_EQ(Player::PlayerData().DailyStreak, 3);
    // 20 hours after the payment the next day's reward comes, the streak going on.
    MenuStart(DateTime(2026, 12, 28, 16, 30, 0, DateTimeKind::Utc), -120);
    EXPECT_EQ(Title(), "Congratulations!");
    ASSERT_TRUE(Take());
    EXPECT_EQ(Player::PlayerData().DailyStreak, 4);
}

TEST_F(CoinsFreeTest, TheDialogPaysWhatItOfferedWhenPressedAfterMidnight) {
    PaidOnThe26th(2);
    MenuStart(DateTime(2026, 12, 27, 20, 50, 0, DateTimeKind::Utc)); // 23:50 local on the due day
    ASSERT_NE(dialogs::Button("Take 10 <sprite=0>"), nullptr);
    SetFixedClock(DateTime(2026, 12, 27, 21, 10, 0, DateTimeKind::Utc), 180); // 00:10 on the next day
    ASSERT_TRUE(Take());
    EXPECT_EQ(Player::PlayerData().coins, 60);
    EXPECT_EQ(Player::PlayerData().DailyStreak, 3);
    // Paid for the 27th: the 28th's reward comes 20 hours after the press.
    EXPECT_EQ(Stored()["NextFreeCoins"], "2026-12-28T20:10:00+03:00");
    // Held back past the 28th's start, so the 29th still keeps the streak.
    MenuStart(Utc(29, 7));
    EXPECT_EQ(Title(), "Congratulations!");
    ASSERT_TRUE(Take());
    EXPECT_EQ(Player::PlayerData().DailyStreak, 4);
}

TEST_F(CoinsFreeTest, MissedDaysAreCalendarDaysOnDaylightSavingChanges) {
    // The 27th is 23 hours long (+00:00 to +01:00 at 01:00 UTC): the 27th missed, the player comes at
    // 00:30 on the 28th, 23.5 hours after the due midnight.
    PaidOnThe26th(4);
    Player::PlayerData().NextFreeCoins = DateTime(2026, 12, 27, 0, 0, 0, DateTimeKind::Utc);
    MenuStart(DateTime(2026, 12, 27, 23, 30, 0, DateTimeKind::Utc),
              std::make_shared<OffsetChangeAt>(DateTime(2026, 12, 27, 1, 0, 0, DateTimeKind::Utc), 0, 60));
    EXPECT_EQ(Title(), "Streak lost... you missed 1 day");
    ASSERT_TRUE(Take());

    // The 27th is 25 hours long (+01:00 to +00:00): the player comes at 23:30 on the due day, 24.5
    // hours after its midnight.
    PaidOnThe26th(4);
    Player::PlayerData().NextFreeCoins = DateTime(2026, 12, 26, 23, 0, 0, DateTimeKind::Utc);
    MenuStart(DateTime(2026, 12, 27, 23, 30, 0, DateTimeKind::Utc),
              std::make_shared<OffsetChangeAt>(DateTime(2026, 12, 27, 1, 0, 0, DateTimeKind::Utc), 60, 0));
    EXPECT_EQ(Title(), "Congratulations!");
    ASSERT_TRUE(Take());
    EXPECT_EQ(Player::PlayerData().DailyStreak, 5);
}

TEST_F(CoinsFreeTest, ALongestStreakAndAnUnreadableDueDateAreOfferedSanely) {
    PaidOnThe26th(std::numeric_limits<int>::max());
    MenuStart(Utc(27, 9));
    ASSERT_TRUE(Take());
    EXPECT_EQ(Player::PlayerData().DailyStreak, std::numeric_limits<int>::max());
    EXPECT_EQ(Player::PlayerData().coins, 70);

    // An old record's date that could not be read: nothing to count missed days from.
    PaidOnThe26th(2);
    Player::PlayerData().NextFreeCoins = DateTime::MinValue();
    MenuStart(Utc(27, 9));
    EXPECT_EQ(Title(), "Congratulations!");
    ASSERT_TRUE(Take());
    EXPECT_EQ(Player::PlayerData().DailyStreak, 3);
}

TEST_F(CoinsFreeTest, LostStreakTitleIsTranslated) {
    engine::Localization::SetLanguage("Russian");
    PaidOnThe26th(4);
    MenuStart(Utc(30, 9));
    EXPECT_EQ(Title(), "Провал серии.. вы пропустили 3 дня");
    engine::Localization::SetLanguage("English");
    ASSERT_TRUE(Take());
    PaidOnThe26th(4);
    MenuStart(Utc(30, 9));
    EXPECT_EQ(Title(), "Streak lost... you missed 3 days");
}

} // namespace
