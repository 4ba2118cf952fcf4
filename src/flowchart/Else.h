#pragma once
#include "flowchart/Command.h"

namespace Quillon {

// Reached only at the end of a taken branch (a false condition jumps past it): goes on after the
// matching End, or stops the block when there is none.
class Else : public Command {
public:
    void OnEnter() override;
    bool OpenBlock() const override { return true; }
    bool CloseBlock() const override { return true; }
    Color GetButtonColor() const override { return {253 / 255.f, 253 / 255.f, 150 / 255.f, 1}; }
};

} // namespace Quillon
