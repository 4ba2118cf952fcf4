#pragma once
#include <string>
#include <vector>

#include "flowchart/AnyVariableAndDataPair.h"
#include "flowchart/Command.h"

namespace Quillon {

// Puts a countdown on the menu being built and goes on at once; when it runs out one of the named
// blocks is chosen at random.
class MenuTimer : public Command {
public:
    FloatData _duration{{{}, 1.f}}; // seconds
    int index = 0;
    std::vector<std::string> targetBlock; // block names in this flowchart
    float durationOLD = 0;                // older documents' duration, moved into _duration

    void OnEnter() override;
    std::string GetSummary() const override;
    Color GetButtonColor() const override { return {184 / 255.f, 253 / 255.f, 1, 1}; }

protected:
    void OnEnabled() override;
};

} // namespace Quillon
