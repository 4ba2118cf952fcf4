/*
 * Covers the screen, switches canvases and grade behind the cover, then lets the block go on. The
 * fade's callback runs Flip and starts Refresh, which spans a frame and ends in Finish; Finish
 * continues at once or after uncovering. Without a camera manager the switch happens directly,
 * with no cover.
 */
#include "story/runtime/views/FlashBackEffect.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "story/runtime/views/CameraManager.h"

namespace Quillon {

void FlashBackEffect::OnEnter() {
    if (!targetCamera)
        if (auto* camera = engine::SceneCamera::MainOrFirst()) targetCamera = camera->GetHandle<engine::SceneCamera>();
    // Needs the camera found just above; a grade that is already set is kept.
    if (!volume && targetCamera)
        if (auto* grade = targetCamera->GetObject().Get<engine::ColourGrade>())
            volume = grade->GetHandle<engine::ColourGrade>();

    auto* cameras = CameraManager::Instance();
    if (!cameras) {
        Flip();
        Continue();
        return;
    }
    cameras->ScreenFadeTexture(CameraManager::CreateColorTexture(fadeColor, 32, 32));
    auto self = GetHandle<FlashBackEffect>();
    cameras->Fade(
        1, duration,
        [self] {
            auto* command = self.Get();
            // The command may be destroyed or stopped while the screen is being covered; canvases
            // and grade then stay as they are.
            if (!command || !command->IsExecuting()) return;
            command->Flip();
            command->StartRoutine(command->Refresh());
        },
        engine::Ease::InOutQuad);
}

void FlashBackEffect::Flip() {
    using Mode = engine::UiCanvas::RenderMode;
    // Each canvas is toggled from the mode it has now, whatever ShowFlashBack says, so the leaving
    // command must list the same canvases as the entering one. Other render modes are left alone.
    for (const auto& handle : Canvases) {
        auto* canvas = handle.Get();
        if (!canvas) continue;
        if (canvas->renderMode == Mode::ScreenOverlay) {
            canvas->renderMode = Mode::ScreenCamera;
            canvas->camera = targetCamera;
        } else if (canvas->renderMode == Mode::ScreenCamera) {
            canvas->renderMode = Mode::ScreenOverlay;
            canvas->camera.Reset();
        }
    }
    if (auto* grade = volume.Get()) grade->SetSaturation(ShowFlashBack ? GreySaturation : 0);
    else engine::Log::Warning("FlashBackEffect: the camera has no colour grade; the picture keeps its colours");
}

// Canvases pick up a new render mode when they are enabled again, one frame later.
engine::Routine FlashBackEffect::Refresh() {
    for (const auto& canvas : Canvases)
        if (canvas) canvas->Enable(false);
    // The wait must stay between the two loops, or the canvases would go off and on within one
    // frame.
    co_await engine::EndOfFrame();
    for (const auto& canvas : Canvases)
        if (canvas) canvas->Enable(true);
    Finish();
}

void FlashBackEffect::Finish() {
    auto* cameras = CameraManager::Instance();
    if (!isFadeWhenExit || !cameras) {
        Continue();
        return;
    }
    auto self = GetHandle<FlashBackEffect>();
    cameras->Fade(
        0, duration,
        [self] {
            if (auto* c = self.Get()) c->Continue();
        },
        engine::Ease::InOutQuad);
}

} // namespace Quillon
