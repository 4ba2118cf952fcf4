#pragma once
#include "flowchart/Command.h"

namespace Quillon {

// Fades the music out over a second. The save keeps naming the track, so a resumed episode plays it
// again from the scene's start.
class StopMusic : public Command {
public:
    void OnEnter() override;
    Color GetButtonColor() const override { return {242 / 255.f, 209 / 255.f, 176 / 255.f, 1}; }
};

} // namespace Quillon
