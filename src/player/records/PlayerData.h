#pragma once

#include "common/DateTime.h"
#include "common/Json.h"
#include "player/records/Notification.h"
#include "player/records/PurchasedItems.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The whole saved state of one player, stored in the cloud as one JSON object and always
// written whole. The JSON form is the members below in this order, every member written
// (null as null), floats with a decimal point and dates in the ISO text form.
class PlayerData {
public:
    using IsJsonRecord = void;

    static constexpr int energyMax = 2; // not part of the JSON

    int Version = 2;
    int coins = 50;
    int energy = 2;
    int experienceLevel = 1;
    std::optional<std::string> lastStory;
    std::optional<std::string> nextFreeSpin; // obsolete text form of NextFreeSpin
    int DailyStreak = 0;
    std::optional<std::string> nextFreeCoins; // obsolete
    std::optional<std::string> nextWatchAd;   // obsolete
    std::optional<std::string> firstLogin;    // obsolete
    std::optional<std::string> achievData = std::string();
    std::optional<std::string> lastEnergyRefill; // obsolete
    std::optional<std::string> lastLogin;        // obsolete
    std::optional<std::string> lastPatchCheck = std::string();
    std::optional<std::string> currentLanguage;
    common::DateTime FirstLogin;
    common::DateTime LastLogin;
    common::DateTime NextWatchAd;
    common::DateTime NextFreeCoins;
    common::DateTime NextFreeSpin;
    common::DateTime LastEnergyRefill;
    std::optional<common::OrderedMap<PurchasedItems>> Stories{std::in_place};
    std::optional<std::vector<PurchasedItems>> purchasedItems; // obsolete list form of Stories
    std::optional<std::vector<int>> unlockedScenes{std::in_place};
    bool soundVolume = true;
    float musicVolume = 1.0f;
    float textSpeed = 0.0f;
    bool instantText = true;
    std::optional<std::vector<Notification::Developer::Notification>> notifications{std::in_place};
    std::optional<std::vector<std::string>> promocodeUsage{std::in_place};
    int adWatched = 0;
    bool IsSkipDaily = false;

    // Dates default to the moment of building: the device time for the login dates, the synced
    // time for the timers, and the synced next midnight for the daily reward.
    PlayerData();

    // Whether a text may key a map of the record (a story's key, an accessory sub-slot): the
    // database refuses a member name that is empty or holds . # $ [ ] / or a control character,
    // and with one such key in the record every save of it would fail.
    static bool IsRecordKey(std::string_view text);

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        visit("Version", self.Version);
        visit("coins", self.coins);
        visit("energy", self.energy);
        visit("experienceLevel", self.experienceLevel);
        visit("lastStory", self.lastStory);
        visit("nextFreeSpin", self.nextFreeSpin);
        visit("DailyStreak", self.DailyStreak);
        visit("nextFreeCoins", self.nextFreeCoins);
        visit("nextWatchAd", self.nextWatchAd);
        visit("firstLogin", self.firstLogin);
        visit("achievData", self.achievData);
        visit("lastEnergyRefill", self.lastEnergyRefill);
        visit("lastLogin", self.lastLogin);
        visit("lastPatchCheck", self.lastPatchCheck);
        visit("currentLanguage", self.currentLanguage);
        visit("FirstLogin", self.FirstLogin);
        visit("LastLogin", self.LastLogin);
        visit("NextWatchAd", self.NextWatchAd);
        visit("NextFreeCoins", self.NextFreeCoins);
        visit("NextFreeSpin", self.NextFreeSpin);
        visit("LastEnergyRefill", self.LastEnergyRefill);
        visit("Stories", self.Stories);
        visit("purchasedItems", self.purchasedItems, common::ObsoleteList{});
        visit("unlockedScenes", self.unlockedScenes);
        visit("soundVolume", self.soundVolume);
        visit("musicVolume", self.musicVolume);
        visit("textSpeed", self.textSpeed);
        visit("instantText", self.instantText);
        visit("notifications", self.notifications);
        visit("promocodeUsage", self.promocodeUsage);
        visit("adWatched", self.adWatched);
        visit("IsSkipDaily", self.IsSkipDaily);
    }

    // The device moved from zone `from` to `to`: every device-local date becomes the same instant
    // on the new wall clock, so it still measures and saves as the moment it was.
    void ExpressLocalDates(const common::TimeZone& from, const common::TimeZone& to);
    // Shifts the free-spin, rewarded-ad and energy-refill dates by the offset (store only).
    void SynchronizeTimers(long long offsetMilliseconds);

    // "Coins: " + coins + " energy : " + energy + achievData, for logs.
    std::string ToString() const;

    // The JSON form as compact text.
    std::string Serialize() const;
    common::Json ToJson() const;

    // Reads a record from JSON text into a new record built with the defaults. Malformed JSON,
    // a document that is not an object and a member of the wrong type throw
    // common::JsonFormatError naming the member; the caller's record is never touched.
    static PlayerData FromJson(std::string_view text);
    // The same from a parsed document (the loader edits the document before reading it).
    static PlayerData FromDocument(const common::Json& document);
};
