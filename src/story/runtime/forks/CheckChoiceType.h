#pragma once
#include <string>

#include "flowchart/Command.h"

namespace Quillon {

// Branches on the hero's body type (the test of IfChoiceType): when it holds, the block named
// `BlockName` starts from its first command and this block stops; otherwise this block goes on.
class CheckChoiceType : public Command {
public:
    int choice = 0;        // a body-type item id
    std::string BlockName; // the block to run when the hero has that body type

    void OnEnter() override;
    std::string GetSummary() const override;
    Color GetButtonColor() const override { return {184 / 255.f, 210 / 255.f, 235 / 255.f, 1}; }
};

} // namespace Quillon
