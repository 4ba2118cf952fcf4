/*
 * Opens one of the panel's three entries and leaves the block waiting: Continue() comes from the
 * callback handed to the panel, or at once when there is no panel.
 */
#include "story/runtime/commands/GGCharacterNameCommand.h"

#include "flowchart/MissingPiece.h"

namespace Quillon {

void GGCharacterNameCommand::OnEnter() {
    INameEntryPanel* panel = NameEntry ? NameEntry() : nullptr;
    if (!panel) {
        MissingPiece::Report("name entry", GetLocationIdentifier() +
                                               ": the scene has no name-entry panel; names stay as they are and the "
                                               "story goes on");
        Continue();
        return;
    }
    // Continue() from a command the block has moved past (stopped meanwhile) does nothing.
    auto done = [self = GetHandle<GGCharacterNameCommand>()] {
        // The callback holds a handle and not a raw pointer because the player may confirm after
        // this command is gone; Get() then gives null and nothing is continued.
        if (auto* command = self.Get()) command->Continue();
    };
    if (!Variable.empty()) {
        panel->SetText(KeyText);
        panel->SetVariable(GetFlowchart(), Variable, done);
    } else if (nameChange) {
        panel->ChangeName(GetFlowchart(), done);
    } else {
        panel->ChangeNickname(GetFlowchart(), done);
    }
}

std::string GGCharacterNameCommand::GetSummary() const {
    if (!Variable.empty()) return Variable;
    return nameChange ? "Name" : "Nickname";
}

} // namespace Quillon
