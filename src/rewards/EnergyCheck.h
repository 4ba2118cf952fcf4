#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiButton.h"

// A gate on a button: it can be pressed only when the energy is at least checkCounter when its object
// wakes. It does not follow later changes.
class EnergyCheck : public engine::Component {
public:
    engine::Handle<engine::UiButton> button; // the button on the same object when empty
    int checkCounter = 2;

protected:
    void OnWake() override;
};
