/*
 * Runs an offer that trades one rewarded video for coins. Enabling starts the pulse and hooks the
 * button; a click locks the button and asks the ads service for a video. The video's end leads
 * either to Rewarded, which pays and shrinks the offer away, or to Retry, which unlocks the button
 * after a delay. paid_ is the guard they share: once set, clicks, further payments and new pulses
 * are refused.
 */
#include "rewards/AdsStories.h"

#include "common/Service.h"
#include "dialogs/ModalManager.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "player/Player.h"
#include "rewards/AdsService.h"

using engine::Vector3;

engine::UiButton* AdsStories::OfferButton() const {
    for (const auto& child : GetObject().Children())
        if (auto* button = child->FindInChildren<engine::UiButton>(true)) return button;
    return nullptr;
}

void AdsStories::OnEnabled() {
    auto* rect = GetObject().Get<engine::UiRect>();
    if (rect && !paid_) {
        baseScale_ = rect->localScale;
        auto handle = rect->GetHandle<engine::UiRect>();
        pulse_ = engine::Tweens::Vector(
            handle, std::function<Vector3()>([handle] { return handle ? handle->localScale : Vector3::One(); }),
            [handle](const Vector3& s) {
                if (handle) handle->localScale = s;
            },
            baseScale_ * PulseScale, PulseSeconds);
        // Yoyo plays the tween back and forth: a scale of 1.0 goes to 0.98 in one second and back
        // to 1.0 in the next.
        pulse_->SetLoops(engine::Tween::Endless, engine::LoopKind::Yoyo);
    }
    if (auto* button = OfferButton()) {
        button_ = button->GetHandle<engine::UiButton>();
        click_ = button->AddClickAction([self = GetHandle<AdsStories>()] {
            if (auto* offer = self.Get()) offer->Click();
        });
    }
}

void AdsStories::OnDisabled() {
    if (pulse_) pulse_->Kill();
    pulse_.reset();
    // The token belongs to this enabling; without the removal, a second enabling would leave two
    // click actions on the button.
    if (auto* button = button_.Get()) button->RemoveClickAction(click_);
    button_ = {};
}

void AdsStories::Click() {
    auto* button = button_.Get();
    if (!button || paid_) return;
    // Locked before the video is asked for, so a double tap cannot request two.
    button->interactable = false;
    auto ads = Service<IAdsService>::Get();
    // The video ends long after this call, so its actions hold a handle and do nothing once the
    // offer is gone.
    const auto self = GetHandle<AdsStories>();
    const bool shown = ads && ads->ShowRewardedAd(
                                  [self] {
                                      if (auto* offer = self.Get()) offer->Rewarded();
                                  },
                                  [self] {
                                      if (auto* offer = self.Get()) offer->Retry();
                                  });
    // From here one of the two actions takes over. Otherwise there is no ads service or no video,
    // and neither will run, so the button is unlocked below.
    if (shown) return;
    // "ОК" is the Cyrillic key, not the Latin "OK".
    Halden::UI::Modal::ModalManager::Show("AdFailure", {Halden::UI::Modal::ModalButton("ОК")}, true);
    Retry();
}

void AdsStories::Retry() { StartRoutine(EnablingLater()); }

engine::Routine AdsStories::EnablingLater() {
    co_await engine::Seconds(RetrySeconds);
    if (auto* button = button_.Get()) button->interactable = true;
}

void AdsStories::Rewarded() {
    if (paid_) return;
    // Set before the coins are added, so a repeated call pays nothing.
    paid_ = true;
    if (pulse_) pulse_->Kill();
    pulse_.reset();
    auto* rect = GetObject().Get<engine::UiRect>();
    // The pulse may have stopped midway, say at 0.99, so the shrink starts from the full size.
    if (rect) rect->localScale = baseScale_;
    Player::Instance().AddCoins(Reward);
    if (!rect) {
        // Without a rect there is nothing to shrink, so the offer is hidden at once.
        GetObject().Activate(false);
        return;
    }
    auto handle = rect->GetHandle<engine::UiRect>();
    auto object = GetObject().GetHandle();
    engine::Tweens::Vector(
        handle, std::function<Vector3()>([handle] { return handle ? handle->localScale : Vector3::One(); }),
        [handle](const Vector3& s) {
            if (handle) handle->localScale = s;
        },
        Vector3{0, 0, 0}, ShrinkSeconds)
        ->SetEase(engine::Ease::OutBounce)
        .OnComplete([object] {
            if (auto* o = object.Get()) o->Activate(false);
        });
}
