/*
 * Checks the JSON form of PlayerData, from a fresh record's defaults to errors on bad input.
 * Fixtures hold the exact text that Serialize must give, and FromJson is tested by writing its
 * result out again or by looking at single members. Time defaults depend on the fixed test clock
 * and on DateTimeExtension::ServerTimeOffset(), so a test that needs an offset sets it before it
 * makes or reads a record.
 */
#include "player/records/PlayerData.h"

#include "common/DateTimeExtension.h"
#include "support/TestGlobals.h"

#include <gtest/gtest.h>

#include <string>

using common::DateTime;
using common::DateTimeKind;
using common::JsonFormatError;

class PlayerDataTest : public RecordTest {};

TEST_F(PlayerDataTest, FreshRecordMatchesGolden) {
    PlayerData fresh;
    EXPECT_EQ(fresh.Serialize(), ReadFixture("player/PlayerDataFresh.json"));
    EXPECT_EQ(fresh.ToString(), "Coins: 50 energy : 2");
    EXPECT_EQ(PlayerData::energyMax, 2);
}

TEST_F(PlayerDataTest, TimerDefaultsUseSyncedTime) {
    // The offset is 1.5 seconds in milliseconds. It moves the timers but not the two login dates,
    // which take the device clock as it is.
    DateTimeExtension::ServerTimeOffset() = 1'500;
    PlayerData fresh;
    EXPECT_EQ(fresh.FirstLogin, FixedLocal());
    EXPECT_EQ(fresh.LastLogin, FixedLocal());
    EXPECT_EQ(fresh.NextWatchAd, FixedLocal().AddMilliseconds(1'500));
    EXPECT_EQ(fresh.NextFreeSpin, FixedLocal().AddMilliseconds(1'500));
    EXPECT_EQ(fresh.LastEnergyRefill, FixedLocal().AddMilliseconds(1'500));
    // The free coins come due at the start of a day, and the offset is added on top: midnight of 2
    // May plus 1.5 seconds.
    EXPECT_EQ(fresh.NextFreeCoins, DateTime(2024, 5, 2, 0, 0, 1, 500));
    EXPECT_EQ(fresh.NextFreeCoins.Kind(), DateTimeKind::Local);
}

TEST_F(PlayerDataTest, RoundTripsGiveTheSameBytes) {
    for (const char* fixture : {"player/PlayerDataFresh.json", "player/PlayerDataFull.json"}) {
        const std::string text = ReadFixture(fixture);
        // The texts are compared byte for byte, so member order and the spelling of numbers and
        // dates count as well as the values.
        EXPECT_EQ(PlayerData::FromJson(text).Serialize(), text) << fixture;
    }
}

TEST_F(PlayerDataTest, FullRecordReadsEveryKindOfMember) {
    PlayerData read = PlayerData::FromJson(ReadFixture("player/PlayerDataFull.json"));
    EXPECT_EQ(read.coins, 120);
    EXPECT_EQ(read.currentLanguage, "Russian");
    EXPECT_EQ(read.NextWatchAd.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(read.NextFreeCoins, DateTime::MinValue());
    EXPECT_EQ(read.NextFreeCoins.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(read.LastEnergyRefill, DateTime(2024, 2, 29, 12, 0, 0, 250));
    EXPECT_EQ(read.LastEnergyRefill.Kind(), DateTimeKind::Local);
    EXPECT_FLOAT_EQ(read.musicVolume, 0.1f);
    ASSERT_EQ(read.Stories->size(), 2u);
    EXPECT_EQ(read.Stories->begin()->first, "QY_Cover"); // insertion order, not sorted
    EXPECT_EQ(read.Stories->at("QY_Cover").Slots->size(), 2u);
    EXPECT_EQ(read.Stories->at("AB_Cover").forks, std::vector<std::string>{"old"});
    // A list that was stored as null has no value after reading, which differs from an empty list.
    EXPECT_FALSE(read.Stories->at("AB_Cover").purchasedCloth);
    EXPECT_EQ(read.notifications->front().name, "patch1");
}

TEST_F(PlayerDataTest, DatesWithAnotherOffsetBecomeDeviceLocal) {
    // 10:00 at five hours behind UTC is 15:00 UTC, and the device zone in this test is three hours
    // ahead, which gives 18:00. The original offset is lost when the record is written back.
    PlayerData read = PlayerData::FromJson(R"({"FirstLogin":"2024-05-01T10:00:00-05:00"})");
    EXPECT_EQ(read.FirstLogin, DateTime(2024, 5, 1, 18, 0, 0));
    EXPECT_EQ(read.FirstLogin.Kind(), DateTimeKind::Local);
    EXPECT_NE(read.Serialize().find(R"("FirstLogin":"2024-05-01T18:00:00+03:00")"), std::string::npos);
}

TEST_F(PlayerDataTest, MissingMembersKeepTheDefaultsOfTheMomentOfReading) {
    DateTimeExtension::ServerTimeOffset() = 1'500;
    // Only two known members are present. The unknown "mystery" is skipped without an error, and
    // the others take their defaults, worked out during this read with the offset set above.
    PlayerData read = PlayerData::FromJson(R"({"coins":7,"FirstLogin":"2020-01-01T00:00:00+03:00","mystery":[1]})");
    EXPECT_EQ(read.coins, 7);
    EXPECT_EQ(read.FirstLogin, DateTime(2020, 1, 1));
    EXPECT_EQ(read.NextWatchAd, FixedLocal().AddMilliseconds(1'500));
    EXPECT_EQ(read.energy, 2);
    EXPECT_EQ(read.achievData, "");
    // A missing list gives an empty one, while an explicit null stays null, as the next test
    // shows.
    EXPECT_TRUE(read.unlockedScenes && read.unlockedScenes->empty());

    // The golden text was made with unshifted timers, so the offset has to be zero again before an
    // empty object can match it.
    DateTimeExtension::ServerTimeOffset() = 0;
    EXPECT_EQ(PlayerData::FromJson("{}").Serialize(), ReadFixture("player/PlayerDataFresh.json"));
}

TEST_F(PlayerDataTest, NullListsStayNullUntilSomethingIsAdded) {
    PlayerData read = PlayerData::FromJson(
        R"({"Stories":null,"unlockedScenes":null,"notifications":null,"promocodeUsage":null,"achievData":null})");
    const std::string text = read.Serialize();
    for (const char* member : {"Stories", "unlockedScenes", "notifications", "promocodeUsage", "achievData"})
        EXPECT_NE(text.find(std::string("\"") + member + "\":null"), std::string::npos) << member;
    // Null members must not disturb the others: coins and energy still have their defaults.
    EXPECT_EQ(read.ToString(), "Coins: 50 energy : 2");
}

TEST_F(PlayerDataTest, ObsoleteListKeepsWhatItHoldsAndIsNullOnceEmpty) {
    PlayerData read = PlayerData::FromJson(R"({"purchasedItems":[{"ID":"old","storyProgress":3}]})");
    ASSERT_TRUE(read.purchasedItems);
    ASSERT_EQ(read.purchasedItems->size(), 1u);
    EXPECT_EQ(read.purchasedItems->front().storyProgress, 3);
    EXPECT_EQ(PlayerData::FromJson(read.Serialize()).purchasedItems->front().storyProgress, 3);
    // An empty list is written as null for this member, unlike the other lists, so emptying it is
    // enough to retire it from the saved text.
    read.purchasedItems->clear();
    EXPECT_NE(read.Serialize().find(R"("purchasedItems":null)"), std::string::npos);
    // An object in place of the list reads as no list and raises no error, while a wrong type in
    // the members tested below throws.
    EXPECT_FALSE(PlayerData::FromJson(R"({"purchasedItems":{"ID":"old"}})").purchasedItems);
}

TEST_F(PlayerDataTest, MalformedOrMistypedJsonIsAClearErrorAndChangesNothing) {
    struct Case {
        const char* text;
        const char* message; // whole message, or its start when it ends with '*'
    };
    // The expected messages give the full path to the bad value, with dots for members and
    // brackets for zero-based list positions. 3000000000 is a valid JSON integer but exceeds the
    // 32-bit limit of 2147483647, so it has a message of its own.
    const Case cases[] = {
        {R"({"coins":"7"})", "PlayerData.coins: expected an integer, got string"},
        {R"({"coins":7.5})", "PlayerData.coins: expected an integer, got float"},
        {R"({"coins":3000000000})", "PlayerData.coins: integer out of range: 3000000000"},
        {R"({"soundVolume":1})", "PlayerData.soundVolume: expected a boolean, got integer"},
        {R"({"musicVolume":null})", "PlayerData.musicVolume: expected a number, got null"},
        {R"({"unlockedScenes":[1,"2"]})", "PlayerData.unlockedScenes[1]: expected an integer, got string"},
        {R"({"NextWatchAd":null})", "PlayerData.NextWatchAd: expected a date-time text, got null"},
        {R"({"FirstLogin":"yesterday"})", "PlayerData.FirstLogin: expected a date-time text like*"},
        {R"({"Stories":{"QY_Cover":{"Slots":[{"Progress":true}]}}})",
         "PlayerData.Stories.QY_Cover.Slots[0].Progress: expected an integer, got boolean"},
        {R"({"Stories":{"QY_Cover":{"Slots":[{"Data":{"variables":[{"name":1}]}}]}}})",
         "PlayerData.Stories.QY_Cover.Slots[0].Data.variables[0].name: expected a string, got integer"},
        {R"({"notifications":[{"name":"n","value":"yes"}]})",
         "PlayerData.notifications[0].value: expected a boolean, got string"},
        {R"([1,2])", "PlayerData: expected an object, got array"},
        {R"("text")", "PlayerData: expected an object, got string"},
        {R"({"coins":7)", "PlayerData: malformed JSON: *"},
        {"", "PlayerData: malformed JSON: *"},
    };
    PlayerData record;
    // This value differs from the default 50, so it shows whether a failed read touched the
    // record.
    record.coins = 99;
    for (const auto& c : cases) {
        // If nothing is thrown, this text stays and fails the comparison below.
        std::string message = "(no error)";
        try {
            // FromJson throws before the assignment happens, which is why the record keeps its 99
            // coins through all the cases.
            record = PlayerData::FromJson(c.text);
        } catch (const JsonFormatError& error) {
            message = error.what();
        }
        std::string expected = c.message;
        // Only the start is compared when the rest of the message is left open; the star itself is
        // removed first.
        if (expected.back() == '*') {
            expected.pop_back();
            EXPECT_EQ(message.substr(0, expected.size()), expected) << c.text;
        } else {
            EXPECT_EQ(message, expected) << c.text;
        }
        EXPECT_EQ(record.coins, 99) << c.text;
    }
}
