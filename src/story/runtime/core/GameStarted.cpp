/*
 * Starts parentBlock at position 0 through the flowchart that owns it when the scene starts; with
 * no block or no flowchart it logs a warning instead.
 */
#include "story/runtime/core/GameStarted.h"

#include "engine/Log.h"
#include "story/runtime/core/Block.h"
#include "story/runtime/core/Flowchart.h"

namespace Quillon {

void GameStarted::OnStart() {
    Block* block = parentBlock.Get();
    Flowchart* flowchart = block ? block->GetFlowchart() : nullptr;
    if (!flowchart) {
        engine::Log::Warning(GetObject().Name() + ": the scene-start trigger has no block to start");
        return;
    }
    flowchart->ExecuteBlock(block, 0);
}

} // namespace Quillon
