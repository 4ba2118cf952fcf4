#pragma once
#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiImage.h"

namespace engine {

// An on/off switch. Its mark (`graphic`) is shown while it is on.
class UiToggle : public Component {
public:
    bool interactable = true;
    Handle<UiImage> graphic;

    bool IsOn() const { return on_; }
    // Sets the state and announces a change.
    void SetIsOn(bool on);
    // Sets the state without announcing it (restoring a saved state, for instance).
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& ValueChanged() { return valueChanged_; }
    // A press flips the state when the toggle can be used.
    bool Click();

private:
    void ShowGraphic();
    bool on_ = false;
    Event<bool> valueChanged_;
};

} // namespace engine
