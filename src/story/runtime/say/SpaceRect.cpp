#include "story/runtime/say/SpaceRect.h"

#include "engine/Object.h"
#include "engine/tween/Tweens.h"

void SpaceRect::OnStart() {
    if (!_rect)
        if (auto* rect = GetObject().FindInParents<engine::UiRect>()) _rect = rect->GetHandle<engine::UiRect>();
    if (auto* rect = _rect.Get()) _spaceY = rect->size.y;
    _isOff = false;
    started_ = true;
}

void SpaceRect::TweenHeight(float height) {
    auto rect = _rect;
    if (!rect) return;
    engine::Tweens::Complete(rect);
    engine::Tweens::Float(
        rect, [rect] { return rect ? rect->size.y : 0.0f; },
        [rect](const float& h) {
            if (rect) rect->size.y = h;
        },
        height, TweenSeconds);
}

void SpaceRect::Off() {
    if (_isOff) return;
    TweenHeight(_minSpaceY);
    _isOff = true;
}

void SpaceRect::On() {
    if (!_isOff) return;
    TweenHeight(_spaceY);
    _isOff = false;
}

// A box left reduced would squeeze the next dialog that uses it; the flag follows the height so the
// next Off shrinks it again.
void SpaceRect::OnDisabled() {
    if (auto* rect = _rect.Get(); rect && started_) {
        engine::Tweens::Kill(_rect);
        rect->size.y = _spaceY;
    }
    _isOff = false;
}
