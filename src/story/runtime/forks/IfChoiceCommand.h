#pragma once
#include <string>

#include "flowchart/Condition.h"

namespace Quillon {

// A condition on a fork: true when the open story's slot has `choice` among the forks of episode
// index `progress`. Branches with the Else and End of its level, as every condition does.
class IfChoiceCommand : public Condition {
public:
    std::string choice; // the fork id
    int progress = 0;   // the episode index whose forks are tested (0: the first episode)

    bool EvaluateCondition() override;
    std::string GetSummary() const override { return "if " + choice + " choiced"; }

    // The importer's setter.
    void Load(const std::string& choiceId, int episodeIndex);
};

} // namespace Quillon
