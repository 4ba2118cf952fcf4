/*
 * Copies the answer of a fork test into a flowchart variable, so the branching itself is left to
 * later commands.
 */
#include "story/runtime/forks/CheckMenuChoiceCommand.h"

#include "engine/Log.h"
#include "flowchart/Flowchart.h"
#include "flowchart/Variable.h"
#include "player/records/PurchasedItems.h"
#include "story/runtime/episode/CurrentStoryRecord.h"

namespace Quillon {

void CheckMenuChoiceCommand::OnEnter() {
    PurchasedItems* record = CurrentStoryRecord("CheckMenuChoiceCommand");
    const bool taken = record && record->GotFork(choiceID);
    Flowchart* flowchart = GetFlowchart();
    // The variable must already exist as a boolean, since none is created here. A fork not taken
    // writes false, which clears a true left by an earlier check.
    if (flowchart && flowchart->GetVariable<BooleanVariable>(varName)) flowchart->SetBooleanVariable(varName, taken);
    else engine::Log::Warning(GetLocationIdentifier() + ": the flowchart has no boolean variable " + varName);
    Continue();
}

} // namespace Quillon
