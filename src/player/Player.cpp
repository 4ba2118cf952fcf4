#include "player/Player.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "common/DateTimeExtension.h"
#include "common/DeviceClock.h"
#include "common/Nullable.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "player/cloud/DBProcessor.h"
#include "player/cloud/DataTimeInternet.h"
#include "player/records/StoryConfigurator.h"

using engine::Log;

namespace {

int Saturated(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The size of a change, for the events: |new - old| may not fit an int when the two lie far apart.
int ChangeSize(int now, int old) { return Saturated(std::abs(std::int64_t{now} - old)); }

} // namespace

Player& Player::Instance() {
    if (Player* p = instance.Get()) return *p;
    auto& host = engine::Host::Current();
    engine::Object& object = host.CreateObject("Player");
    Player& player = object.Add<Player>(); // wakes and registers itself
    Log::Info("player created");
    return player;
}

::PlayerData& Player::PlayerData() { return *Instance().playerData; }

PurchasedItems& Player::GetOrCreatePurchasedItems(const std::string& id) {
    auto& optionalStories = PlayerData().Stories;
    if (!optionalStories) optionalStories.emplace(); // read as null: created on the first story
    auto& stories = *optionalStories;
    if (auto it = stories.find(id); it != stories.end()) return it->second;
    Log::Error("Warning i create story for " + id);
    PurchasedItems record;
    auto* host = engine::Host::TryCurrent();
    if (StoryConfigurator* config = host ? host->Find<StoryConfigurator>(true) : nullptr) config->UpdateSlots(record);
    // A scene without a slot configuration must still save play: one open slot.
    if (!record.Slots || record.Slots->empty()) StoryConfigurator::GiveDefaultSlot(record);
    record.ID = id;
    return stories.emplace(id, std::move(record)).first->second;
}

std::vector<PurchasedItems*> Player::GetOrCreatePurchasedItems() {
    std::vector<PurchasedItems*> all;
    auto& stories = PlayerData().Stories;
    if (stories)
        for (auto& [key, record] : *stories) all.push_back(&record);
    return all;
}

bool Player::HasItem(const std::string& id, PurchasedItems*& found) {
    found = nullptr;
    auto& stories = PlayerData().Stories;
    if (!stories) return false;
    if (auto it = stories->find(id); it != stories->end()) found = &it->second;
    return found != nullptr;
}

StoryData* Player::DeserializeStory(const std::string& storyID) { return GetOrCreatePurchasedItems(storyID).Story(); }

Player::Player() : playerData(std::make_shared<::PlayerData>()) {}

void Player::Coins(int value) {
    const int old = playerData->coins;
    playerData->coins = value;
    Save();
    if (playerData->coins != old) OnCoinChange.Raise(ChangeSize(playerData->coins, old), old);
}

void Player::Energy(int value) {
    Log::Warning("Who change me?");
    const int old = playerData->energy;
    playerData->energy = value;
    // The first point spent from a full allowance starts the wait for it now. The refill time may
    // be far back (it is restamped only while a refill component runs), and counting from there
    // would hand the point straight back.
    if (old >= ::PlayerData::energyMax && value < ::PlayerData::energyMax)
        playerData->LastEnergyRefill = DataTimeInternet::GetNetworkDateTime();
    Save();
    if (playerData->energy != old) OnEnergyChange.Raise(ChangeSize(playerData->energy, old), old);
}

void Player::AddCoins(int amount) { Coins(Saturated(std::int64_t{playerData->coins} + amount)); }

void Player::AddEnergy(int amount) { Energy(Saturated(std::int64_t{playerData->energy} + amount)); }

void Player::LastStory(const std::string& key) {
    playerData->lastStory = key;
    Save();
}

void Player::UnlockScene(int number) {
    if (!IsSceneLocked(number)) return;
    common::EnsureList(playerData->unlockedScenes).push_back(number);
    Save();
}

void Player::AddPromo(const std::string& code) {
    common::EnsureList(playerData->promocodeUsage).push_back(code);
    Save();
}

void Player::AchievmentCallback(const std::string& progress) {
    playerData->achievData = progress;
    Save();
}

void Player::SetValueNotification(const std::string& id, bool value) { GetValueNotification(id).value = value; }

void Player::SetCoinsSilent(int value) {
    playerData->coins = value;
    OnCoinChange.Raise(0, value);
}

void Player::SetEnergy(int value) {
    playerData->energy = value;
    OnEnergyChange.Raise(0, value);
}

bool Player::ProceedIfEnoughEnergy(int value) {
    if (playerData->energy <= value) return false;
    Energy(Saturated(std::int64_t{playerData->energy} - value));
    return true;
}

bool Player::IsSceneLocked(int number) const { return !common::ListContains(playerData->unlockedScenes, number); }

bool Player::HasPromo(const std::string& code) const { return common::ListContains(playerData->promocodeUsage, code); }

Notification::Developer::Notification& Player::GetValueNotification(const std::string& id) {
    auto& list = common::EnsureList(playerData->notifications);
    for (auto& entry : list)
        if (entry.name == id) return entry;
    list.push_back({id, false});
    return list.back();
}

float Player::GetRemainingTimeText(const common::DateTime& t) const {
    // Between UTC instants: the local readings of both ends move with the zone and jump at
    // daylight-saving changes, and those hours are no time left.
    const auto ticks = DateTimeExtension::SyncedTime(t).ToUniversalTime().TicksSince(common::DeviceClock::NowUtc());
    return static_cast<float>(static_cast<double>(ticks) / common::DateTime::TicksPerSecond);
}

void Player::SetPlayerData() {
    if (!DBProcessor::LoadedPlayerData) {
        Log::Error("No loaded player data to adopt");
        return;
    }
    Play(DBProcessor::LoadedPlayerData);
    if (RestoreAchievements) RestoreAchievements(playerData->achievData.value_or(""));
}

void Player::LoadJson() {
    try {
        Play(std::make_shared<::PlayerData>(::PlayerData::FromJson(Json)));
    } catch (const common::JsonFormatError& e) {
        Log::Error(Log::Format("LoadJson: {0}", e.what()));
        return;
    }
    Save();
}

void Player::SynchronizeTimers(long long offsetMilliseconds) { playerData->SynchronizeTimers(offsetMilliseconds); }

void Player::Play(std::shared_ptr<::PlayerData> record) {
    playerData = std::move(record);
    if (IsRegistered()) DBProcessor::PlayRecord(playerData);
}

void Player::Save() { DBProcessor::SetPlayerData(); }

void Player::OnWake() {
    auto& host = engine::Host::Current();
    if (instance) {
        // First wins: a later copy (say, one placed in a scene that is loaded again) removes itself.
        GetObject().Destroy();
        return;
    }
    instance.Take(*this);
    host.KeepAcrossScenes(GetObject());
    zoneMoves_ = common::DeviceClock::ZoneChanged.Connect(
        [this](const common::TimeZone& from, const common::TimeZone& to) { playerData->ExpressLocalDates(from, to); });
    DBProcessor::PlayRecord(playerData);
    // What the cloud brings goes into the record in play, through the setters that tell the displays.
    arrivals_[0] = DBProcessor::OnCoinsArrived.Connect(
        [this](int value, bool save) { save ? Coins(value) : SetCoinsSilent(value); });
    arrivals_[1] =
        DBProcessor::OnEnergyArrived.Connect([this](int value, bool save) { save ? Energy(value) : SetEnergy(value); });
    arrivals_[2] = DBProcessor::OnLoadedForPlay.Connect([this] { SetPlayerData(); });
}

void Player::OnFocus(bool focused) {
    if (focused && IsRegistered()) DBProcessor::GoOffline();
}

void Player::OnPause(bool paused) {
    if (!IsRegistered()) return;
    playerData->LastLogin = common::DeviceClock::Now();
    if (paused && engine::Host::Current().ActiveSceneName() != "loader") Save();
}

void Player::OnDestroyed() {
    // Only the instance in use owns the cloud listeners; a duplicate that removes itself leaves them.
    if (!IsRegistered()) return;
    DBProcessor::UnsubscribeFromEvents();
    DBProcessor::PlayRecord(nullptr);
}
