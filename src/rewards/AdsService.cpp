/*
 * Turns the embedded network's notices into one outcome for each rewarded video. ShowRewardedAd
 * stores the two actions and raises onShow_; the first notice of an end lowers it and runs the
 * matching action, and later ones find it down. SetAdsMode must run before a video is shown, since
 * it connects the handlers and starts the network.
 */
#include "rewards/AdsService.h"

#include <utility>

#include "common/Service.h"
#include "dialogs/ModalManager.h"
#include "engine/Log.h"
#include "services/Settings.h"
#include "services/ads/EmbeddedAds.h"

using engine::Log;

AdsService::AdsService(std::shared_ptr<services::EmbeddedAds> network, const services::Settings& settings)
    : _adUnitId(settings.adUnitId), _adUnitIdReward(settings.adUnitIdReward), _bannerAdUnitId(settings.bannerAdUnitId),
      network_(std::move(network)), appKey_(settings.adsAppKey) {}

void AdsService::SetAdsMode(bool) {
    // Handlers are connected before Initialize, so a notice sent during that call is not missed.
    initialized_ = network_->Initialized.Connect([] { Log::Info("ad initialized"); });
    finished_ = network_->Finished.Connect([this] { Rewarded(); });
    skipped_ = network_->Skipped.Connect([this] { Unrewarded("AdSkipped", "RewardedVideo skipped"); });
    failed_ = network_->ShowFailed.Connect(
        [this](const std::string& why) { Unrewarded("AdFailure", "RewardedVideo show failed: " + why); });
    network_->Initialize(appKey_);
}

void AdsService::ShowAd() { Log::Warning("Show ads"); }

bool AdsService::ShowRewardedAd(std::function<void()> rewardCallback, std::function<void()> noReward) {
    // A refused show changes nothing, so the actions of a video already on show stay in place.
    if (!network_->Show()) return false;
    onShow_ = true;
    _rewardCallback = std::move(rewardCallback);
    noReward_ = std::move(noReward);
    return true;
}

bool AdsService::IsLoaded(AdType) { return network_->IsLoaded(); }

void AdsService::Rewarded() {
    if (!std::exchange(onShow_, false)) {
        Log::Warning("RewardedVideo finished again, or with no video of ours on show; nothing is paid");
        return;
    }
    noReward_ = nullptr;
    // Emptied before the call, so a reward that starts another video does not have its new action
    // wiped afterwards.
    if (auto reward = std::exchange(_rewardCallback, nullptr)) reward();
}

void AdsService::Unrewarded(const std::string& dialogKey, const std::string& logLine) {
    Log::Warning(logLine);
    if (!std::exchange(onShow_, false)) return; // the video on show has already ended
    _rewardCallback = nullptr;
    auto noReward = std::exchange(noReward_, nullptr);
    // "ОК" is the Cyrillic key, not the Latin "OK".
    Halden::UI::Modal::ModalManager::Show(dialogKey, {Halden::UI::Modal::ModalButton("ОК")}, true);
    if (noReward) noReward();
}

void GDPRConsent::Initialize(std::shared_ptr<services::EmbeddedAds> network, const services::Settings& settings) {
    // The service is started before it enters the slot, so whoever finds it there gets one already
    // connected.
    auto service = std::make_shared<AdsService>(std::move(network), settings);
    service->SetAdsMode(true);
    Service<IAdsService>::Set(std::move(service));
}
