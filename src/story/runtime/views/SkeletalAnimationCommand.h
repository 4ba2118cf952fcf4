#pragma once
#include <string>

#include "common/Event.h"
#include "flowchart/Command.h"

namespace Quillon {

// Plays an animation on the first skeletal rig below the background holder, on track 0. With
// `_shouldWaitEndAnimation` the block waits until an animation played once is over (run to its end,
// or cut off by another play or by its background going); a loop has no end, so the block goes on
// at once then too.
class SkeletalAnimationCommand : public Command {
public:
    bool _shouldWaitEndAnimation = false;
    bool _isLoop = false;
    std::string _skeleton; // the skeleton's asset key; kept, not read
    std::string _animation;

    void OnEnter() override;
    std::string GetSummary() const override { return _animation; }

private:
    Subscription ended_;
};

} // namespace Quillon
