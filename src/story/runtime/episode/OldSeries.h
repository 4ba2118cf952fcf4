#pragma once
#include "engine/Component.h"

// Marks an episode of the older style: portraits slide in and out, the camera does not pan, for the
// rest of the process.
class OldSeries : public engine::Component {
protected:
    void OnWake() override;
};
