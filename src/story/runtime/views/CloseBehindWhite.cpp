/*
 * Runs a two-step white cover as chained camera-manager fades, and starts a flowchart block once
 * the frame has ended. The second fade is started from the completion of the first, so the
 * uncovering cannot begin before `covered` has returned.
 */
#include "story/runtime/views/CloseBehindWhite.h"

#include "engine/Routine.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "story/runtime/views/CameraManager.h"

namespace Quillon {
namespace {

constexpr float CloseSeconds = 0.75f;

// Both handles are resolved only after the wait, since the flowchart or the block may go before
// the frame ends.
engine::Routine StartWhenFrameEnds(engine::Handle<Flowchart> flowchart, engine::Handle<Block> block) {
    co_await engine::EndOfFrame();
    if (auto* f = flowchart.Get())
        if (auto* b = block.Get()) f->ExecuteBlock(b, 0);
}

} // namespace

bool CloseBehindWhite(std::function<void()> covered) {
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) return false;
    cameras->ScreenFadeTexture(CameraManager::CreateColorTexture(engine::Colour::White(), 32, 32));
    cameras->Fade(1, CloseSeconds, [covered = std::move(covered)] {
        if (covered) covered();
        if (auto* camerasNow = CameraManager::Instance()) camerasNow->Fade(0, CloseSeconds, {});
    });
    return true;
}

void StartAtEndOfFrame(const engine::Handle<Block>& block) {
    Block* b = block.Get();
    Flowchart* flowchart = b ? b->GetFlowchart() : nullptr;
    if (flowchart) flowchart->StartRoutine(StartWhenFrameEnds(flowchart->GetHandle<Flowchart>(), block));
}

} // namespace Quillon
