#pragma once
#include <string>

#include "engine/Routine.h"
#include "flowchart/Command.h"

namespace Quillon {

// Waits for the player's tap: after `WaitForSeconds` whole seconds the scene's tap hint shows, and
// the block goes on at the next tap. Taps before then do not count. A scene without the hint still
// waits for the tap.
class WaitUntilMouseClickCommand : public Command {
public:
    int WaitForSeconds = 3;

    void OnEnter() override;
    std::string GetSummary() const override { return "Wait for pointer click"; }
    Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }

private:
    engine::Routine WaitingForTap();
};

} // namespace Quillon
