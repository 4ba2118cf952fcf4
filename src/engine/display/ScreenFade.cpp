/*
 * Holds the overlay's alpha within 0 to 1 and moves it with tweens that are tied to this
 * component, which is how running fades are found and killed.
 */
#include "engine/display/ScreenFade.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace engine {

void ScreenFade::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

std::shared_ptr<Tween> ScreenFade::FadeTo(float target, double seconds, std::function<void()> onDone, Ease ease) {
    if (seconds < Tween::ZeroDuration) {
        SetAlpha(target);
        if (onDone) onDone();
        return nullptr;
    }
    auto self = GetHandle<ScreenFade>();
    auto tween = Tweens::Float(
        self, [self] { return self ? self->Alpha() : 0.0f; },
        [self](const float& a) {
            if (self) self->SetAlpha(a);
        },
        std::clamp(target, 0.0f, 1.0f), seconds);
    tween->SetEase(ease);
    if (onDone) tween->OnComplete(std::move(onDone));
    return tween;
}

bool ScreenFade::IsFading() const { return Tweens::IsTweening(TweenTarget(weak_from_this())); }

int ScreenFade::StopFades() { return Tweens::Kill(TweenTarget(weak_from_this())); }

} // namespace engine
