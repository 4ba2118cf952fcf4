#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

// One pulsing object: its alpha goes to `minAlpha` over `time` seconds and back, for ever.
struct AnimationSpeed {
    engine::Handle<engine::Object> go;
    float minAlpha = 0;
    float maxAlpha = 1; // not used: the pulse returns to the alpha the object had
    float time = 1;
};

// Pulses the alpha of each of its targets from the moment it starts.
class BGAnimator2 : public engine::Component {
public:
    std::vector<AnimationSpeed> animationTargets;

protected:
    void OnStart() override;
};
