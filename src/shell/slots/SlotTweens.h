#pragma once
#include <memory>

#include "engine/Handle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

// The moves of the save-slot panel and its cards. Each is keyed on the component it changes and
// checks its weak handle on every step, so a card that goes mid-move simply stops; each first stops
// the move still running on that component, so a panel closed while it opens does not fight itself.
namespace slot_tweens {

inline std::shared_ptr<engine::ValueTween<engine::Vector3>> ScaleTo(engine::Handle<engine::UiRect> rect,
                                                                    engine::Vector3 to, double seconds) {
    engine::Tweens::Kill(rect);
    return engine::Tweens::Vector(
        rect, [rect] { return rect ? rect->localScale : engine::Vector3::One(); },
        [rect](const engine::Vector3& scale) {
            if (auto* r = rect.Get()) r->localScale = scale;
        },
        to, seconds);
}

inline std::shared_ptr<engine::ValueTween<float>> MoveXTo(engine::Handle<engine::UiRect> rect, float to,
                                                          double seconds) {
    engine::Tweens::Kill(rect);
    return engine::Tweens::Float(
        rect, [rect] { return rect ? rect->anchoredPosition.x : 0.0f; },
        [rect](const float& x) {
            if (auto* r = rect.Get()) r->anchoredPosition.x = x;
        },
        to, seconds);
}

// An image's or a group's alpha.
template <class T>
std::shared_ptr<engine::ValueTween<float>> FadeTo(engine::Handle<T> target, float to, double seconds) {
    engine::Tweens::Kill(target);
    return engine::Tweens::Float(
        target, [target] { return target ? target->Alpha() : 0.0f; },
        [target](const float& alpha) {
            if (auto* t = target.Get()) t->SetAlpha(alpha);
        },
        to, seconds);
}

} // namespace slot_tweens
