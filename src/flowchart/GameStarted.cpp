/*
 * Starts the block in parentBlock through its own flowchart at scene start, or logs a warning when
 * the block or flowchart is missing.
 */
#include "flowchart/GameStarted.h"

#include "engine/Log.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"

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
