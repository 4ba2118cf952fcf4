#pragma once
#include "flowchart/Command.h"

namespace Quillon {

// Jumps to the hero's save point through the scene's current-story object (when the scene has one),
// and goes on in any case.
class LoadCommand : public Command {
public:
    void OnEnter() override;
};

} // namespace Quillon
