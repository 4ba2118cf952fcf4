/*
 * Builds panel fades on tweens, either directly on a group or through ObjectAlpha. Deactivation
 * hangs on a tween's completion, so a fade stopped by a newer one leaves its object active.
 */
#include "widgets/motion/UIEffects.h"

#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiGroup.h"
#include "widgets/motion/ObjectAlpha.h"

using namespace engine;

namespace {

// Holds a handle because the object may be destroyed before the tween completes.
void DeactivateWhenDone(Tween& tween, Object& object) {
    tween.OnComplete([handle = object.GetHandle()] {
        if (auto* o = handle.Get()) o->Activate(false);
    });
}

} // namespace

void UIEffects::SetAlpha(UiGroup& group, float alpha, float timer) {
    const TweenTarget target = group.GetHandle<UiGroup>();
    Tweens::Kill(target);
    auto handle = group.GetHandle<UiGroup>();
    auto tween = Tweens::Float(
        target, [handle] { return handle ? handle->Alpha() : 0.0f; },
        [handle](const float& a) {
            if (auto* g = handle.Get()) g->SetAlpha(a);
        },
        alpha, timer);
    // An exact comparison: a fade to 0.01 leaves the object active.
    if (alpha == 0) DeactivateWhenDone(*tween, group.GetObject());
}

void UIEffects::SetAlphaFadeIn(Object& rect, float alpha, float timer, float startAlpha) {
    Tweens::Kill(ObjectAlpha::TargetOf(rect));
    // Set before FadeTo, whose tween reads its starting value from the object's current alpha.
    ObjectAlpha::Set(rect, startAlpha);
    ObjectAlpha::FadeTo(rect, alpha, timer);
}

void UIEffects::FadoutAndDisable(Object& rect, float timer) {
    DeactivateWhenDone(*ObjectAlpha::FadeTo(rect, 0, timer), rect);
}
