#pragma once
#include "engine/Component.h"

// An authoring command on a canvas (offered as "Fix 1"): turns a world-placed canvas into a screen
// overlay while keeping how large it looked, by folding the size change into its local scale.
class FixOverlay : public engine::Component {
public:
    static constexpr const char* CommandLabel = "Fix 1";

    void ConvertWorldToOverlay();
};
