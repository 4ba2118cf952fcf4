#pragma once
#include <memory>
#include <string>

#include "engine/Material.h"
#include "flowchart/Command.h"

namespace Quillon {

// Sets one float property on two materials at once (first to firstFloat, second to secondFloat), then
// goes on. `duration` is kept with the command and not used: the change is immediate.
class FloatPicker : public Command {
public:
    std::shared_ptr<engine::Material> firstMaterial;
    std::shared_ptr<engine::Material> secondMaterial;
    std::string propertyName;
    int duration = 0;
    float firstFloat = 0;
    float secondFloat = 0;

    void OnEnter() override;
    std::string GetSummary() const override { return propertyName; }
};

} // namespace Quillon
