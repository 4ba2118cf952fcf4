/*
 * Writes the flowchart's named integer variables to the device store; a name with no integer
 * variable is logged and skipped, and the rest are still written.
 */
#include "story/runtime/commands/SaveVariablesCommand.h"

#include "common/Service.h"
#include "engine/Log.h"
#include "flowchart/Flowchart.h"
#include "flowchart/Variable.h"
#include "services/device/DeviceStore.h"

namespace Quillon {

void SaveVariablesCommand::OnEnter() {
    const auto store = Service<services::DeviceStore>::Get();
    Flowchart* flowchart = GetFlowchart();
    if (!store) engine::Log::Warning(GetLocationIdentifier() + ": no device store; the variables are not kept");
    if (store && flowchart) {
        for (const std::string& name : VariablesToSave) {
            const auto* variable = flowchart->GetVariable<IntegerVariable>(name);
            if (!variable) {
                engine::Log::Warning("Variable " + name + " not found.");
                continue;
            }
            // The key is the bare variable name, with no story or flowchart in it, so two stories
            // saving the same name share one value.
            store->SetInteger(name, variable->value);
        }
        store->Flush();
    }
    Continue();
}

std::string SaveVariablesCommand::GetSummary() const {
    std::string summary;
    for (const auto& name : VariablesToSave) summary += (summary.empty() ? "" : ", ") + name;
    return summary;
}

} // namespace Quillon
