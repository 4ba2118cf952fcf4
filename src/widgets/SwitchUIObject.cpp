/*
 * Slides the UIObject rectangle to a marker's position with a tween it keeps hold of, so that a
 * new slide or a disable can stop the old one. The remaining operations switch objects or the
 * toggle's mark on and off at once, with no slide.
 */
#include "widgets/SwitchUIObject.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void SwitchUIObject::Toggle(bool on) {
    if (auto* toggle = eyeToggle.Get())
        if (auto* mark = toggle->graphic.Get()) mark->Enable(!on);
}

void SwitchUIObject::SwitchPanel(bool toggle) { MoveTo(toggle ? HideH : ShowH, true); }

void SwitchUIObject::Close() { MoveTo(CloseH, false); }

void SwitchUIObject::MoveTo(const Handle<UiRect>& marker, bool eased) {
    auto* target = UIObject.Get();
    auto* to = marker.Get();
    if (!target || !to) return;
    // Without this the old and new tweens would both write the position.
    if (moveTween) moveTween->Kill();
    auto handle = UIObject;
    // Both callbacks go through the handle, so a slide that outlives its rectangle writes nothing.
    moveTween = Tweens::Vector(
        handle, std::function<Vector2()>([handle] { return handle ? handle->anchoredPosition : Vector2{}; }),
        std::function<void(const Vector2&)>([handle](const Vector2& p) {
            if (auto* r = handle.Get()) r->anchoredPosition = p;
        }),
        to->anchoredPosition, timeToMove);
    // Close passes false and keeps the easing a new tween starts with.
    if (eased) moveTween->SetEase(posTweenType);
}

void SwitchUIObject::OnDisabled() {
    if (moveTween) moveTween->Kill();
    moveTween.reset();
    auto* target = UIObject.Get();
    auto* show = ShowH.Get();
    // A slide cut off halfway would otherwise leave the panel between two markers the next time it
    // is enabled.
    if (target && show) target->anchoredPosition = show->anchoredPosition;
}

void SwitchUIObject::SwitchRoulettePanel() {
    if (auto* target = UIObject.Get()) target->GetObject().Activate(!target->GetObject().IsActiveSelf());
}

void SwitchUIObject::SwitchTo() {
    if (auto* parent = GetObject().Parent()) parent->Activate(false);
    if (auto* target = UIObject.Get()) target->GetObject().Activate(true);
}

void SwitchUIObject::Show() {
    if (auto* target = UIObject.Get()) Log::Info(target->GetObject().Name());
}

void SwitchUIObject::Hide() {
    if (auto* target = UIObject.Get()) Log::Info(target->GetObject().Name());
}
