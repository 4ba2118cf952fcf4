/*
 * Starts a target block on behalf of a calling command, then settles what becomes of the caller's
 * own block. OnEnter hands the command's fields to the static Perform, which works only through
 * its caller parameter, so other commands can take the same path. Perform first deals with a
 * self-call and a busy target, then picks the start position, launches, and applies the mode.
 */
#include "flowchart/Call.h"

#include <stdexcept>

#include "engine/Log.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"

namespace Quillon {

void Call::OnEnter() {
    Perform(*this, targetFlowchart.Get(), targetBlock.Get(), startLabel.Value(), startIndex, callMode);
}

void Call::Perform(Command& caller, Flowchart* targetFlowchart, Block* target, const std::string& startLabel,
                   int startIndex, CallMode mode) {
    if (target) {
        // A call to its own block goes back to the block's first command, and that is all: going on
        // to the mode below would stop the block it has just sent back to the start.
        if (target == caller.ParentBlock()) {
            caller.Continue(0);
            return;
        }
        // A running target is refused; the caller goes on instead of being stopped by its mode.
        if (target->IsExecuting()) {
            engine::Log::Warning(target->blockName + " cannot be called/executed, it is already running.");
            caller.Continue();
            return;
        }

        Block::Action onComplete;
        if (mode == CallMode::WaitUntilFinished) {
            // Held by handle because the caller may be destroyed before the target finishes; the
            // completion action then finds null and does nothing.
            auto self = caller.GetHandle<Command>();
            onComplete = [self] {
                if (auto* command = self.Get()) command->Continue();
            };
        }

        // A label that is found wins over the index: with index 2 and the label at 5 the target
        // starts at 5, while an unknown label (-1) leaves it at 2.
        int start = startIndex;
        if (!startLabel.empty()) {
            const int at = target->GetLabelIndex(startLabel);
            if (at >= 0) start = at;
        }

        Flowchart* own = caller.GetFlowchart();
        if (!targetFlowchart || targetFlowchart == own) {
            // The stop comes before the launch, since the launch may run the target's first
            // commands at once and they must find the caller's block already idle.
            if (mode == CallMode::StopThenCall) caller.StopParentBlock();
            Block::Launch(caller, target->Execute(start, std::move(onComplete)));
        } else {
            if (mode == CallMode::StopThenCall) caller.StopParentBlock();
            targetFlowchart->ExecuteBlock(target, start, std::move(onComplete));
        }
    }

    switch (mode) {
    case CallMode::Stop:
        caller.StopParentBlock();
        break;
    case CallMode::Continue:
        caller.Continue();
        break;
    // After a launch nothing is left to do here: the completion action continues a waiting caller,
    // and StopThenCall has already stopped its block.
    case CallMode::WaitUntilFinished:
    case CallMode::StopThenCall:
        break;
    }
}

std::string Call::GetSummary() const {
    const Block* target = targetBlock.Get();
    if (!target) return "<None>";
    std::string summary = target->blockName;
    if (callMode == CallMode::StopThenCall) summary += " : Stop Then Call";
    else if (callMode == CallMode::Continue) summary += " : Continue";
    else if (callMode == CallMode::WaitUntilFinished) summary += " : Wait Until Finished";
    return summary;
}

void Call::GetConnectedBlocks(std::vector<Block*>& connected) const {
    if (auto* target = targetBlock.Get()) connected.push_back(target);
}

void Call::LoadData(Block* target, int start) {
    targetBlock = target ? target->GetHandle<Block>() : engine::Handle<Block>();
    startIndex = start;
}

void Call::LoadData(const std::vector<std::any>& data) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a short
    // list or a wrong type ends in the logged error with the fields unchanged. A null Block* of
    // the right type passes and clears the target.
    Block* const* target = data.size() > 0 ? std::any_cast<Block*>(&data[0]) : nullptr;
    const int* start = data.size() > 1 ? std::any_cast<int>(&data[1]) : nullptr;
    if (!target || !start) {
        engine::Log::Error(GetLocationIdentifier() + ": expected a target block and a start index");
        return;
    }
    LoadData(*target, *start);
}

void Call::CheckResumable() const {
    const Block* target = targetBlock.Get();
    if (callMode != CallMode::WaitUntilFinished || !target) return;
    for (const auto& command : target->CommandList())
        if (command && command->IsSavePoint())
            throw std::runtime_error("waits for block \"" + target->BlockName() +
                                     "\", which has a save point: a resume there could not return; call it with "
                                     "another mode, or move its lines to a block of their own");
}

} // namespace Quillon
