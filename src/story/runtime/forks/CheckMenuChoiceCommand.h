#pragma once
#include <string>

#include "flowchart/Command.h"

namespace Quillon {

// Puts whether the fork `choiceID` was taken in the current episode into the flowchart's boolean
// variable "check", for a following If to branch on; then goes on.
class CheckMenuChoiceCommand : public Command {
public:
    static constexpr const char* varName = "check";

    std::string choiceID;

    void OnEnter() override;
    std::string GetSummary() const override { return choiceID.empty() ? std::string("<None>") : choiceID; }
    Color GetButtonColor() const override { return {184 / 255.f, 210 / 255.f, 235 / 255.f, 1}; }

    // The importer's setter.
    void LoadData(const std::string& choiceId) { choiceID = choiceId; }
    using Command::LoadData;
};

} // namespace Quillon
