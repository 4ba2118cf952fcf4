#pragma once
#include <string>

#include "engine/Handle.h"
#include "flowchart/AnyVariableAndDataPair.h"
#include "flowchart/Command.h"

namespace Quillon {

class Block;
class Flowchart;

enum class CallMode { Stop = 0, Continue = 1, WaitUntilFinished = 2, StopThenCall = 3 };

// Starts another block (of this flowchart or another) at a position or a label, then, by its mode,
// stops its own block, goes on, or waits until the target has finished.
class Call : public Command {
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

    // The importer's setter.
    void LoadData(Block* target, int start);
    using Command::LoadData;
    // data: {Block*, int}.
    void LoadData(const std::vector<std::any>& data) override;

    // What a call does, for any command that calls the way this one does: `caller` starts `target`
    // (of `targetFlowchart`, or of its own flowchart when that is empty) at the label or the index,
    // then goes on by the mode. Without a target only the mode acts.
    static void Perform(Command& caller, Flowchart* targetFlowchart, Block* target, const std::string& startLabel,
                        int startIndex, CallMode mode);

    // Throws when a waiting call reaches a block with a save point: a resume there starts that block
    // alone, with no caller to return to, so the episode would stall.
    void CheckResumable() const;
};

} // namespace Quillon
