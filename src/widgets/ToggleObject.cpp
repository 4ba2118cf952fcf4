/*
 * Copies a toggle's state onto a list of objects, first on waking and then from each change event
 * until it is destroyed.
 */
#include "widgets/ToggleObject.h"

#include "engine/Object.h"
#include "engine/ui/UiToggle.h"

void ToggleObject::OnWake() {
    auto* toggle = GetObject().Get<engine::UiToggle>();
    // A missing toggle counts as off, so the objects are hidden, or shown with isReverse.
    ToggleObjects(toggle && toggle->IsOn());
    if (!toggle) return;
    // Documents carry no event bindings, so the widget follows its toggle itself.
    auto self = GetHandle<ToggleObject>();
    valueChanged_ = toggle->ValueChanged().Connect([self](bool on) {
        if (auto* t = self.Get()) t->ToggleObjects(on);
    });
}

void ToggleObject::OnDestroyed() { valueChanged_.Reset(); }

void ToggleObject::ToggleObjects(bool value) {
    // Unequal means active: on without isReverse, or off with it.
    for (const auto& object : objects)
        if (auto* o = object.Get()) o->Activate(value != isReverse);
}
