/*
 * Puts a black texture over the screen on waking and keeps a handle to the camera manager for the
 * later fade.
 */
#include "shell/loading/FadeScene.h"

#include "engine/Colour.h"

void FadeScene::OnWake() {
    auto* manager = Quillon::CameraManager::Instance();
    if (!manager) return;
    cameraManager = manager->GetHandle<Quillon::CameraManager>();
    manager->ScreenFadeTexture(Quillon::CameraManager::CreateColorTexture(engine::Colour{0, 0, 0, 1}, 32, 32));
    manager->Fade(1, 0, {});
}

// Skips the fade when the handle yields no manager.
void FadeScene::OnStart() {
    if (auto* manager = cameraManager.Get()) manager->Fade(0, 1, {}, engine::Ease::InOutQuad);
}
