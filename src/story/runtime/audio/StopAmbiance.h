#pragma once
#include "flowchart/Command.h"

namespace Quillon {

// Fades the ambience out over a second and forgets it in the save, so a resumed episode starts none.
class StopAmbiance : public Command {
public:
    void OnEnter() override;
    Color GetButtonColor() const override { return {242 / 255.f, 209 / 255.f, 176 / 255.f, 1}; }
};

} // namespace Quillon
