#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "flowchart/AnyVariableAndDataPair.h"
#include "flowchart/Command.h"

namespace Quillon {

// Activates or deactivates an object of the scene (a literal or an object variable), then goes on.
// A target that is gone is logged and changes nothing.
class SetActive : public Command {
public:
    GameObjectData _targetGameObject;
    BooleanData activeState{{{}, true}};

    void OnEnter() override;
    // The importer's setter: the target object and the state, as literals.
    void LoadData(engine::Object* target, bool state);
    void LoadData(const std::vector<std::any>& data) override;

    std::string GetSummary() const override;
    Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }
};

} // namespace Quillon
