#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/Event.h"

namespace services {
class EmbeddedAds;
struct Settings;
} // namespace services

enum class AdType { Reward = 0, Intrestitial = 1 };

// The ads service as the game sees it; the one instance sits in the service slot.
class IAdsService {
public:
    virtual ~IAdsService() = default;
    // Starts the service (the argument is not used).
    virtual void SetAdsMode(bool state) = 0;
    // A plain ad: none is shown.
    virtual void ShowAd() = 0;
    // Shows a rewarded video when one is loaded and gives true. Exactly one of the two actions runs,
    // once, when the video ends: `rewardCallback` when it was watched to its end, `noReward` (may be
    // empty) when it was closed early or could not play. False, and neither runs, when none is loaded.
    virtual bool ShowRewardedAd(std::function<void()> rewardCallback, std::function<void()> noReward) = 0;
    // Whether a rewarded video is loaded, whatever the type asked.
    virtual bool IsLoaded(AdType type) = 0;
};

// The service over the embedded rewarded-video network.
class AdsService : public IAdsService {
public:
    AdsService(std::shared_ptr<services::EmbeddedAds> network, const services::Settings& settings);

    // Ad-unit ids (16 hexadecimal digits each), kept from the settings; nothing reads them.
    std::string _adUnitId, _adUnitIdReward, _bannerAdUnitId;
    int _retryAttempt = 0;
    std::function<void()> _rewardCallback; // of the video on show

    void SetAdsMode(bool state) override;
    void ShowAd() override;
    bool ShowRewardedAd(std::function<void()> rewardCallback, std::function<void()> noReward) override;
    bool IsLoaded(AdType type) override;
    void Dispose() {}
    void LoadRewardedAd() { _rewardCallback = nullptr; }
    void LoadInterstitial() {}

private:
    // The video on show ended: the action for how it ended is taken out before it runs, so a notice
    // delivered twice, or one of the other kind after it, pays or reports nothing more.
    void Rewarded();
    void Unrewarded(const std::string& dialogKey, const std::string& logLine);

    std::shared_ptr<services::EmbeddedAds> network_;
    std::string appKey_;
    std::function<void()> noReward_;
    bool onShow_ = false; // a video shown by us has not ended yet
    Subscription initialized_, finished_, skipped_, failed_;
};

// Start-up's ads step: there is no consent screen, only the ads service to make.
struct GDPRConsent {
    // Makes the ads service over `network`, starts it and puts it in the service slot.
    static void Initialize(std::shared_ptr<services::EmbeddedAds> network, const services::Settings& settings);
};
