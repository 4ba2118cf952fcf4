/*
 * Flips and stores an on/off state, shows or hides the mark to match, then tells listeners.
 */
#include "engine/ui/UiToggle.h"

#include "engine/Object.h"
#include "engine/ui/UiGroup.h"

namespace engine {

void UiToggle::SetIsOn(bool on) {
    if (on == on_) return;
    SetIsOnWithoutNotify(on);
    valueChanged_.Raise(on_);
}

void UiToggle::SetIsOnWithoutNotify(bool on) {
    on_ = on;
    ShowGraphic();
}

void UiToggle::ShowGraphic() {
    if (auto* mark = graphic.Get()) mark->Enable(on_);
}

bool UiToggle::Click() {
    // A disabled group on an ancestor does not block the press, but an enabled non-interactable
    // one does.
    if (!interactable || !IsActiveAndEnabled() || !UiGroup::AllowsUse(GetObject())) return false;
    SetIsOn(!on_);
    return true;
}

} // namespace engine
