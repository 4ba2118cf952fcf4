#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace Quillon {

// A skeletal animation in the scene (an animated background). A skeletal-animation runtime derives
// from this; the flowchart only starts animations on it.
class SkeletalAnimation : public engine::Component {
public:
    // Starts `animation` on a track, looping or once. False when the skeleton has no such animation.
    // `onEnd` runs once when an animation played once has reached its end; never for a loop.
    virtual bool SetAnimation(int track, const std::string& animation, bool loop, std::function<void()> onEnd) = 0;
};

} // namespace Quillon
