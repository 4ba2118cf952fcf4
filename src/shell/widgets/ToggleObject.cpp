/*
 * Activates or deactivates a list of objects to match the toggle on the same object, once on wake
 * and again on each value change until destruction.
 */
#include "shell/widgets/ToggleObject.h"

#include "engine/Object.h"
#include "engine/ui/UiToggle.h"

void ToggleObject::OnWake() {
    auto* toggle = GetObject().Get<engine::UiToggle>();
    // Without a toggle the state counts as off: the objects go inactive, or active when isReverse
    // is set.
    ToggleObjects(toggle && toggle->IsOn());
    if (!toggle) return;
    // Documents carry no event bindings, so the widget follows its toggle itself.
    auto self = GetHandle<ToggleObject>();
    // The callback holds a handle instead of `this`, so a change that arrives after the widget is
    // gone does nothing.
    token_ = toggle->ValueChanged().Subscribe([self](bool on) {
        if (auto* t = self.Get()) t->ToggleObjects(on);
    });
    following_ = true;
}

void ToggleObject::OnDestroyed() {
    if (!following_) return;
    if (auto* toggle = GetObject().Get<engine::UiToggle>()) toggle->ValueChanged().Unsubscribe(token_);
}

void ToggleObject::ToggleObjects(bool value) {
    for (const auto& object : objects)
        if (auto* o = object.Get()) o->Activate(value != isReverse);
}
