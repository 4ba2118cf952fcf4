#pragma once
#include "engine/Component.h"

// Fades objects in and out over 0.3 seconds. A fade started while another of the same object runs
// replaces it.
class UIObjectShowFadeout : public engine::Component {
public:
    static constexpr double FadeSeconds = 0.3;

    // Shows the object and fades it in from nothing.
    void Show(engine::Object& target);
    // Fades the object out from full; it stays active.
    void Hide(engine::Object& target);
};
