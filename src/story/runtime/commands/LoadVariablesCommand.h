#pragma once
#include <string>
#include <vector>

#include "flowchart/Command.h"

namespace Quillon {

// Takes integer story variables back from the device: each named integer variable of the flowchart
// becomes the integer the device keeps under the same name, or keeps its value when the device has
// none. A value taken goes into the story's save as a set variable does, so a resumed episode has it
// too. Then the device store is flushed and the block goes on.
//
// The values live on this device only (SaveVariablesCommand puts them there), so they carry across
// episodes and stories here and never travel with the cloud record.
class LoadVariablesCommand : public Command {
public:
    std::vector<std::string> VariablesToLoad;

    void OnEnter() override;
    std::string GetSummary() const override;
};

} // namespace Quillon
