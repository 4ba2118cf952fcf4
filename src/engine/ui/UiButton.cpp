/*
 * Lets a press through when the button, its state and the groups above it allow use, then raises
 * the click event.
 */
#include "engine/ui/UiButton.h"

#include "engine/Object.h"
#include "engine/ui/UiGroup.h"

namespace engine {

bool UiButton::CanBeClicked() const {
    return interactable && IsActiveAndEnabled() && !IsDestroying() && UiGroup::AllowsUse(GetObject());
}

bool UiButton::Click() {
    if (!CanBeClicked()) return false;
    auto keepAlive = shared_from_this(); // an action may destroy the button
    clicked_.Raise();
    return true;
}

} // namespace engine
