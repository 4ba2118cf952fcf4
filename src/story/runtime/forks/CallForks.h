#pragma once
#include <string>

#include "engine/Handle.h"
#include "flowchart/AnyVariableAndDataPair.h"
#include "flowchart/Call.h"
#include "flowchart/Command.h"

namespace Quillon {

class Block;
class Flowchart;

// A call that is also a choice: passing it records the target block's name as a fork of the
// current episode in the open story's save slot (a whole-record save the first time), then calls
// the target exactly as Call does. The fork is recorded even when the call is refused or sends
// its own block back to the start.
class CallForks : public Command {
public:
    engine::Handle<Flowchart> targetFlowchart; // empty: this command's flowchart
    engine::Handle<Block> targetBlock;
    StringData startLabel;
    int startIndex = 0;
    CallMode callMode = CallMode::Stop;

    void OnEnter() override;
    std::string GetSummary() const override;
    Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }
    void GetConnectedBlocks(std::vector<Block*>& connected) const override;
    bool HasReference(const Variable& variable) const override;

    // The importer's setters.
    void LoadData(Block* target, int start);
    using Command::LoadData;
    // data: the first element, when it is a Block*, becomes the target; anything else clears it.
    void LoadData(const std::vector<std::any>& data) override;
};

} // namespace Quillon
