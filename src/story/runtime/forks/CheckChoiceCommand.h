#pragma once
#include <string>

#include "flowchart/Command.h"

namespace Quillon {

// Branches on a fork taken in a given episode: when the open story's slot has `choice` among the
// forks of episode index `progress`, the block named `BlockName` starts from its first command and
// this block stops; otherwise this block goes on.
class CheckChoiceCommand : public Command {
public:
    std::string choice;    // the fork id
    std::string BlockName; // the block to run when the fork was taken
    int progress = 0;      // the episode index whose forks are tested (0: the first episode)

    void OnEnter() override;
    std::string GetSummary() const override;
    Color GetButtonColor() const override { return {184 / 255.f, 210 / 255.f, 235 / 255.f, 1}; }

    // The importer's setter; `progress` stays as it is.
    void LoadData(const std::string& choiceId, const std::string& blockName);
    using Command::LoadData;
};

} // namespace Quillon
