/*
 * Copies integers kept on the device into the flowchart's variables and into the running story's
 * saved ones. Each name stands alone: an unknown variable or an absent device value skips just
 * that name. Without a store or a flowchart nothing is copied, and the block still goes on.
 */
#include "story/runtime/commands/LoadVariablesCommand.h"

#include "common/Service.h"
#include "engine/Log.h"
#include "flowchart/Flowchart.h"
#include "flowchart/Variable.h"
#include "player/records/SerializedVariable.h"
#include "services/device/DeviceStore.h"
#include "story/assets/current/Story.h"

namespace Quillon {

void LoadVariablesCommand::OnEnter() {
    const auto store = Service<services::DeviceStore>::Get();
    Flowchart* flowchart = GetFlowchart();
    if (!store) engine::Log::Warning(GetLocationIdentifier() + ": no device store; the variables keep their values");
    if (store && flowchart) {
        for (const std::string& name : VariablesToLoad) {
            auto* variable = flowchart->GetVariable<IntegerVariable>(name);
            if (!variable) {
                engine::Log::Warning("Variable " + name + " not found.");
                continue;
            }
            const auto kept = store->Integer(name);
            if (!kept) continue;
            variable->value = *kept;
            // Recorded after the assignment so that the text is taken from the new value: with 3
            // in the variable and 8 on the device, the save receives 8.
            SerializedVariable::SetValue(variable->key, variable->ToText(), std::string(variable->TypeName()),
                                         Story::RunningVariables());
        }
        store->Flush();
    }
    Continue();
}

std::string LoadVariablesCommand::GetSummary() const {
    std::string summary;
    for (const auto& name : VariablesToLoad) summary += (summary.empty() ? "" : ", ") + name;
    return summary;
}

} // namespace Quillon
