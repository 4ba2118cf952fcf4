#pragma once
#include "common/Global.h"
#include <functional>
#include <string>

#include "flowchart/Command.h"
#include "rewards/EAchievList.h"

namespace Quillon {

// Counts one step of an achievement on the achievement registry, then goes on.
class AddAchievStepCommand : public Command {
public:
    EAchievList achiev = EAchievList::DIPLOMACY;

    // The achievement registry's step, filled by the registry. This build has none: with the slot
    // empty a step is reported once as not counted and the block goes on.
    static inline common::Hook<void(EAchievList)> AddStep;

    void OnEnter() override;
    std::string GetSummary() const override { return AchievName(achiev); }
    Color GetButtonColor() const override { return {253 / 255.f, 220 / 255.f, 120 / 255.f, 1}; }
};

} // namespace Quillon
