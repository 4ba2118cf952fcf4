#pragma once
#include "engine/Handle.h"
#include "flowchart/Command.h"

namespace Quillon {

class Condition;

// Closes a condition's level. After a plain condition the block simply goes on; after a looping one
// it goes back to the condition.
class End : public Command {
public:
    engine::Handle<Condition> loopBack; // set by a looping condition that this End closes

    void OnEnter() override;
    bool CloseBlock() const override { return true; }
    Color GetButtonColor() const override { return {253 / 255.f, 253 / 255.f, 150 / 255.f, 1}; }
};

} // namespace Quillon
