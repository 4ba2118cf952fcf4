/*
 * Copies whether the player has taken choice choiceID from the current story's record into the
 * flowchart's boolean variable, then lets the flowchart go on in either case.
 */
#include "story/runtime/CheckMenuChoiceCommand.h"

#include "engine/Log.h"
#include "player/PurchasedItems.h"
#include "story/runtime/CurrentStoryRecord.h"
#include "story/runtime/Flowchart.h"
#include "story/runtime/Variable.h"

namespace Quillon {

void CheckMenuChoiceCommand::OnEnter() {
    PurchasedItems* record = CurrentStoryRecord("CheckMenuChoiceCommand");
    // Without a current record the choice counts as not taken, so the variable is set to false.
    const bool taken = record && record->GotFork(choiceID);
    Flowchart* flowchart = GetFlowchart();
    if (flowchart && flowchart->GetVariable<BooleanVariable>(varName)) flowchart->SetBooleanVariable(varName, taken);
    else engine::Log::Warning(GetLocationIdentifier() + ": the flowchart has no boolean variable " + varName);
    Continue();
}

} // namespace Quillon
