#pragma once
#include <string>
#include <vector>

#include "flowchart/Command.h"

namespace Quillon {

// Keeps integer story variables on the device: each named integer variable of the flowchart is
// stored as a device-local integer under its own name; then the device store is flushed and the
// block goes on.
//
// A name that is not an integer variable of this flowchart logs the flowchart's "not found" warning
// and stores nothing: writing 0 there would wipe what another episode kept under that name.
class SaveVariablesCommand : public Command {
public:
    std::vector<std::string> VariablesToSave;

    void OnEnter() override;
    std::string GetSummary() const override;
};

} // namespace Quillon
