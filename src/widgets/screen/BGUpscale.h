#pragma once
#include "engine/Component.h"

// Scales a background picture up, each time it is enabled, so that it is at least as wide as the
// screen. It adjusts once per enabling from the scale it has then; it never compounds.
class BGUpscale : public engine::Component {
protected:
    void OnEnabled() override;
};
