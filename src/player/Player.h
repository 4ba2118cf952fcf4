#pragma once
#include "common/Global.h"
#include "engine/SingleInstance.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "player/records/PlayerData.h"

// The single owner of the player's record in memory. Every other part of the game reads and changes
// the record through it: the saving setters store a value and save the whole record at once, the
// others only store it, so it travels with the next save.
class Player : public engine::Component {
public:
    // ---- access ----
    // The single instance; made on first use on a persistent object named "Player".
    static Player& Instance();
    // The record held by the single instance.
    static ::PlayerData& PlayerData();
    // The story record kept under id, made (with its save slots) when there is none. The reference
    // is valid until the next story record is made or the record in use is replaced.
    static PurchasedItems& GetOrCreatePurchasedItems(const std::string& id);
    static std::vector<PurchasedItems*> GetOrCreatePurchasedItems();
    static bool HasItem(const std::string& id, PurchasedItems*& found);
    // The selected playthrough of the story record kept under storyID (made when missing); null
    // when that record has no usable slot.
    static StoryData* DeserializeStory(const std::string& storyID);

    static inline engine::SingleInstance<Player> instance;
    // (size of the change, previous value); (0, new value) when a value arrives from the cloud.
    static inline common::Global<Event<int, int>> OnCoinChange;
    static inline common::Global<Event<int, int>> OnEnergyChange;
    // Set by the achievement registry: restores its progress from an adopted record's text.
    static inline common::Hook<void(const std::string&)> RestoreAchievements;

    Player();

    // The record in use, handed to the cloud service as the record in play; replaced only by
    // SetPlayerData and LoadJson, which hand the new one over.
    std::shared_ptr<::PlayerData> playerData;
    std::string Json; // a record as JSON text, for LoadJson

    // ---- saving setters ----
    int Coins() const { return playerData->coins; }
    void Coins(int value);
    int Energy() const { return playerData->energy; }
    void Energy(int value);
    // Add to the balance (a negative amount takes away) through the saving setters. The sum stops
    // at the ends of the int range: a balance near a limit must never wrap to the other sign.
    void AddCoins(int amount);
    void AddEnergy(int amount);
    const std::optional<std::string>& LastStory() const { return playerData->lastStory; }
    void LastStory(const std::string& key);
    void UnlockScene(int number);
    void AddPromo(const std::string& code);
    void AchievmentCallback(const std::string& progress);

    // ---- storing setters (they travel with the next save) ----
    void LastEnergyRefill(const common::DateTime& t) { playerData->LastEnergyRefill = t; }
    void LastLogin(const common::DateTime& t) { playerData->LastLogin = t; }
    void FirstLogin(const common::DateTime& t) { playerData->FirstLogin = t; }
    void NextWatchAd(const common::DateTime& t) { playerData->NextWatchAd = t; }
    void NextFreeSpin(const common::DateTime& t) { playerData->NextFreeSpin = t; }
    void NextFreeCoins(const common::DateTime& t) { playerData->NextFreeCoins = t; }
    const common::DateTime& LastEnergyRefill() const { return playerData->LastEnergyRefill; }
    const common::DateTime& LastLogin() const { return playerData->LastLogin; }
    const common::DateTime& FirstLogin() const { return playerData->FirstLogin; }
    const common::DateTime& NextWatchAd() const { return playerData->NextWatchAd; }
    const common::DateTime& NextFreeSpin() const { return playerData->NextFreeSpin; }
    const common::DateTime& NextFreeCoins() const { return playerData->NextFreeCoins; }
    int DailyStreak() const { return playerData->DailyStreak; }
    void DailyStreak(int value) { playerData->DailyStreak = value; }
    int AdWatched() const { return playerData->adWatched; }
    void AdWatched(int value) { playerData->adWatched = value; }
    const std::optional<std::string>& CurrentLanguage() const { return playerData->currentLanguage; }
    void CurrentLanguage(const std::string& name) { playerData->currentLanguage = name; }
    void SetValueNotification(const std::string& id, bool value);

    // ---- silent setters, for values that arrive from the cloud ----
    void SetCoinsSilent(int value);
    void SetEnergy(int value);

    // ---- queries ----
    bool IsEnergyMax() const { return playerData->energy >= ::PlayerData::energyMax; }
    bool IsEnergyNotNull() const { return playerData->energy > 0; }
    bool ProceedIfEnoughCoins(int value) const { return playerData->coins >= value; }
    bool ProceedIfEnoughEnergy(int value);
    bool IsSceneLocked(int number) const;
    bool HasPromo(const std::string& code) const;
    Notification::Developer::Notification& GetValueNotification(const std::string& id);
    float GetRemainingTimeText(const common::DateTime& t) const;

    // ---- adoption and debug ----
    // Makes the record the cloud service loaded the one in use.
    void SetPlayerData();
    // Replaces the record in use by the one in Json, and saves it. Bad JSON is logged and changes nothing.
    void LoadJson();
    void SynchronizeTimers(long long offsetMilliseconds);
    void Init() {}

protected:
    void OnWake() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;
    void OnDestroyed() override;

private:
    bool IsRegistered() const { return instance.Get() == this; }
    // Makes record the one in use and, for the instance, the cloud service's record in play.
    void Play(std::shared_ptr<::PlayerData> record);
    // The one road of the record's saves: the whole record in play.
    static void Save();

    Subscription zoneMoves_;   // the record's local dates follow the device's zone
    Subscription arrivals_[3]; // coins, energy and one-shot loads from the cloud
};
