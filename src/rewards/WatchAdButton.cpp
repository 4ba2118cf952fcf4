#include "rewards/WatchAdButton.h"

#include <algorithm>

#include "common/DateTimeExtension.h"
#include "common/DeviceClock.h"
#include "common/Service.h"
#include "dialogs/ModalManager.h"
#include "engine/Log.h"
#include "engine/localization/Localization.h"
#include "player/Player.h"
#include "rewards/AdsService.h"
#include "rewards/PlayerEnergyRefill.h"

using common::DateTime;
using engine::Localization;

namespace {

void Show(const engine::Handle<engine::UiText>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

// The counter ticks by itself from the second value of a countdown on: a front end then shows where
// the countdown starts and each fixed value as it comes, not every second.
void ShowCounter(const engine::Handle<engine::UiText>& text, const std::string& value, bool ticking = false) {
    if (auto* t = text.Get()) t->ticking = ticking;
    Show(text, value);
}

double SecondsOf(std::int64_t ticks) { return static_cast<double>(ticks) / DateTime::TicksPerSecond; }

std::int64_t HoursInTicks(double hours) { return static_cast<std::int64_t>(hours * DateTime::TicksPerHour); }

bool VideoLoaded() {
    auto ads = Service<IAdsService>::Get();
    return ads && ads->IsLoaded(AdType::Reward);
}

} // namespace

DateTime WatchAdButton::SyncedNowUtc() { return DateTimeExtension::SyncedTime(common::DeviceClock::NowUtc()); }

DateTime WatchAdButton::CooldownEnd(const DateTime& nextWatchAd, const DateTime& nowUtc, double hours) {
    return std::min(nextWatchAd.ToUniversalTime(), nowUtc.AddTicks(HoursInTicks(hours)));
}

std::string WatchAdButton::FormatTime(double seconds) { return PlayerEnergyRefill::FormatTime(seconds); }

DateTime WatchAdButton::SettledEnd(const DateTime& nowUtc) {
    auto& player = Player::Instance();
    const DateTime end = CooldownEnd(player.NextWatchAd(), nowUtc, _hours);
    if (end < player.NextWatchAd().ToUniversalTime()) {
        engine::Log::Warning("Rewarded ads: NextWatchAd " + player.NextWatchAd().ToIsoString() +
                             " lies more than one cooldown ahead of the clock; the cooldown ends at " +
                             end.ToLocalTime().ToIsoString());
        player.NextWatchAd(end.ToLocalTime()); // travels with the next save
    }
    return end;
}

void WatchAdButton::OnStart() {
    if (auto* b = button.Get()) {
        auto self = GetHandle<WatchAdButton>();
        click_ = b->AddClickAction([self] {
            if (auto* watch = self.Get()) watch->WatchRewardedAd();
        });
        wired_ = true;
    }
    languageChanged_ = Localization::LanguageChanged().Connect([this](const std::string&) { ShowLabel(labelKey_); });
    CheckAds();
}

void WatchAdButton::OnDestroyed() {
    if (!wired_) return;
    if (auto* b = button.Get()) b->RemoveClickAction(click_);
}

void WatchAdButton::ShowLabel(const std::string& key) {
    labelKey_ = key;
    Show(buttonText, Localization::TextOrKey(key));
}

void WatchAdButton::ShowReady() {
    ShowLabel("Ads");
    ShowCounter(counterText, "00:00:00");
    EnableButton();
}

void WatchAdButton::CheckAds() {
    ShowLabel("Loading");
    check = ad = false;
    const DateTime now = SyncedNowUtc();
    const DateTime end = SettledEnd(now);
    if (VideoLoaded() && now >= end) {
        ShowReady();
        return;
    }
    DisableButton();
    if (now >= end) {
        ad = true;
        ShowLabel("AdsError");
        ShowCounter(counterText, "-:-:-");
        return;
    }
    check = true;
    ShowLabel("AdsCooldown");
    ts = static_cast<float>(SecondsOf(end.TicksSince(now)));
    ShowCounter(counterText, FormatTime(ts));
}

void WatchAdButton::OnFixedTick() {
    if (!Service<IAdsService>::Get()) return;
    if (check) {
        // Read from the clock, not counted down by the ticks: ticks stand still while the game is
        // paused or offline, and that time passes all the same.
        const DateTime now = SyncedNowUtc();
        ts = static_cast<float>(SecondsOf(SettledEnd(now).TicksSince(now)));
        if (ts > 0) {
            ShowCounter(counterText, FormatTime(ts), true);
            return;
        }
        CheckAds(); // ready, or waiting for a video to load
        return;
    }
    if (ad && VideoLoaded()) {
        ad = false;
        ShowReady();
    }
}

void WatchAdButton::WatchRewardedAd() {
    auto ads = Service<IAdsService>::Get();
    if (!ads || !ads->IsLoaded(AdType::Reward) ||
        !ads->ShowRewardedAd(
            [self = GetHandle<WatchAdButton>()] {
                if (auto* watch = self.Get()) watch->Rewarded();
            },
            // A video closed early or that could not play leaves none loaded: the button says so.
            [self = GetHandle<WatchAdButton>()] {
                if (auto* watch = self.Get()) watch->CheckAds();
            })) {
        // "ОК" is the Cyrillic key, not the Latin "OK".
        Halden::UI::Modal::ModalManager::Show("AdFailure", {Halden::UI::Modal::ModalButton("ОК")}, true);
    }
}

void WatchAdButton::Rewarded() {
    auto& player = Player::Instance();
    // The window first, so the one save the coins make carries it.
    player.AdWatched(player.AdWatched() + 1);
    if (player.AdWatched() >= _amountAds) {
        player.AdWatched(0);
        player.NextWatchAd(SyncedNowUtc().AddTicks(HoursInTicks(_hours)).ToLocalTime());
    }
    player.AddCoins(Reward);
    CheckAds();
}

void WatchAdButton::EnableButton() {
    if (auto* b = button.Get()) b->interactable = true;
}

void WatchAdButton::DisableButton() {
    if (auto* b = button.Get()) b->interactable = false;
}
