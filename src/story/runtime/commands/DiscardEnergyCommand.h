#pragma once
#include "flowchart/Command.h"

namespace Quillon {

// Spends one energy point: the start of an episode played from its beginning. It sits in the
// episode's start block before the first save point, so an episode resumed from a save point never
// passes it again; it sets the save point at the command after it and saves that with the spend.
// Energy never goes below 0: at 0 or less it is set to 0.
class DiscardEnergyCommand : public Command {
public:
    void OnEnter() override;
    Color GetButtonColor() const override { return {253 / 255.f, 120 / 255.f, 120 / 255.f, 1}; }

private:
    bool spent_ = false; // one spend per episode start, however often its block is entered
};

} // namespace Quillon
