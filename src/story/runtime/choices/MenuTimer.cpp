/*
 * Resolves the configured block names against the flowchart and hands the blocks found, with the
 * duration, to the current menu dialog; the block goes on without waiting for the countdown.
 */
#include "story/runtime/choices/MenuTimer.h"

#include "engine/Log.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "story/runtime/choices/MenuDialog.h"

namespace Quillon {

void MenuTimer::OnEnabled() {
    // Zeroing the old field makes the move happen once: a durationOLD of 5 becomes a _duration of
    // 5, and the next enable leaves _duration alone.
    if (durationOLD != 0) {
        _duration.val = durationOLD;
        durationOLD = 0;
    }
}

void MenuTimer::OnEnter() {
    MenuDialog* dialog = MenuDialog::GetMenuDialog();
    Flowchart* flowchart = GetFlowchart();
    if (dialog && flowchart) {
        std::vector<Block*> blocks;
        for (const auto& name : targetBlock) {
            if (Block* block = flowchart->FindBlock(name)) blocks.push_back(block);
            else engine::Log::Warning("Menu timer: the flowchart has no block " + name + "; it cannot be chosen");
        }
        dialog->ShowTimer(_duration.Value(), std::move(blocks), 0);
    }
    Continue();
}

std::string MenuTimer::GetSummary() const {
    if (targetBlock.empty()) return "Error: No target block selected";
    std::string names;
    for (const auto& name : targetBlock) names += (names.empty() ? "" : ", ") + name;
    return names;
}

} // namespace Quillon
