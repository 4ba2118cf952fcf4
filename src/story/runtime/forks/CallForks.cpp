/*
 * Makes a jump to another block double as a recorded choice: the target's name goes into the
 * story's record first, and Call then performs the jump with this command's settings.
 */
#include "story/runtime/forks/CallForks.h"

#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/PurchasedItems.h"
#include "story/runtime/episode/CurrentStoryRecord.h"

namespace Quillon {
namespace {

const char* ModeName(CallMode mode) {
    switch (mode) {
    case CallMode::Stop:
        return "Stop";
    case CallMode::Continue:
        return "Continue";
    case CallMode::WaitUntilFinished:
        return "WaitUntilFinished";
    case CallMode::StopThenCall:
        return "StopThenCall";
    }
    // Reached only when the value matches none of the four modes, so the summary still has a word
    // to show.
    return "Unknown";
}

} // namespace

void CallForks::OnEnter() {
    Block* target = targetBlock.Get();
    // The fork is noted before Call::Perform because the call may stop this block or start it
    // over. AddFork's answer decides the save, so passing the same fork again does not ask for
    // another one.
    if (target)
        if (PurchasedItems* record = CurrentStoryRecord("CallForks"); record && record->AddFork(target->blockName))
            DBProcessor::SetPlayerData();
    Call::Perform(*this, targetFlowchart.Get(), target, startLabel.Value(), startIndex, callMode);
}

std::string CallForks::GetSummary() const {
    const Block* target = targetBlock.Get();
    return (target ? target->blockName : std::string("<None>")) + " : " + ModeName(callMode);
}

void CallForks::GetConnectedBlocks(std::vector<Block*>& connected) const {
    if (auto* target = targetBlock.Get()) connected.push_back(target);
}

bool CallForks::HasReference(const Variable& variable) const {
    return startLabel.ref.Get() == &variable || Command::HasReference(variable);
}

void CallForks::LoadData(Block* target, int start) {
    targetBlock = target ? target->GetHandle<Block>() : engine::Handle<Block>();
    startIndex = start;
}

void CallForks::LoadData(const std::vector<std::any>& data) {
    // The pointer form of any_cast yields null on a wrong type instead of throwing, so an empty
    // list, another type and a null block all clear the target. startIndex is left as it was.
    Block* const* target = data.empty() ? nullptr : std::any_cast<Block*>(&data[0]);
    targetBlock = target && *target ? (*target)->GetHandle<Block>() : engine::Handle<Block>();
}

} // namespace Quillon
