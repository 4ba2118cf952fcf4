#pragma once
#include <string>

#include "common/DateTime.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

// The coins button: each rewarded video watched pays 2 coins, up to `_amountAds` videos per window;
// the last of them starts a cooldown of `_hours` hours, kept in the player record (`adWatched`,
// `NextWatchAd`), whose countdown the counter shows.
//
// The window is measured between UTC instants on the synced clock: the record keeps NextWatchAd as a
// device-local date, which names another wall-clock time after a zone or daylight-saving change but
// the same instant, so such a change neither shortens nor lengthens the wait.
class WatchAdButton : public engine::Component {
public:
    static constexpr int Reward = 2;

    engine::Handle<engine::UiButton> button;
    engine::Handle<engine::UiText> buttonText, counterText;
    bool check = false; // cooling down
    bool ad = false;    // the window is over, waiting for a video to load
    float ts = 0;       // seconds of cooldown left
    int _amountAds = 2;
    float _hours = 1.0f;

    // Rebuilds the button from the record: ready ("Ads"), cooling down ("AdsCooldown", with the
    // countdown), or waiting for a video to load ("AdsError").
    void CheckAds();
    // The button's press: the video when one is loaded, else the "AdFailure" dialog.
    void WatchRewardedAd();
    void EnableButton();
    void DisableButton();
    // "hh:mm:ss" of the whole seconds; nothing above 0 reads "00:00:00".
    static std::string FormatTime(double seconds);

    // The end of the cooldown as a UTC instant, at most `hours` after `nowUtc`: a date stamped by a
    // clock that ran fast must not hold the button back for longer than one window.
    static common::DateTime CooldownEnd(const common::DateTime& nextWatchAd, const common::DateTime& nowUtc,
                                        double hours);
    // The synced clock's now, as a UTC instant.
    static common::DateTime SyncedNowUtc();

protected:
    void OnStart() override;
    void OnFixedTick() override;
    void OnDestroyed() override;

private:
    void ShowReady();
    // The label's text in the language on show, again on every language switch.
    void ShowLabel(const std::string& key);
    void Rewarded();
    // The cooldown's end for the record now; a date beyond the cap is stored capped.
    common::DateTime SettledEnd(const common::DateTime& nowUtc);

    Event<>::Token click_ = 0;
    Subscription languageChanged_;
    std::string labelKey_;
    bool wired_ = false;
};
