/*
 * Hands a view change to the camera manager and decides when the flowchart goes on: when the fade
 * ends, or straight after it has started. The importer's loose argument list is read here too, by
 * a helper that the camera-move command shares.
 */
#include "story/runtime/views/FadeToView.h"

#include "engine/Log.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"
#include "story/runtime/say/ZEPAnimator.h"
#include "story/runtime/views/CameraManager.h"

namespace Quillon {

void LoadViewData(const std::vector<std::any>& data, engine::Handle<View>& view, float& duration, bool& wait) {
    if (data.size() > 0) {
        if (const auto* p = std::any_cast<View*>(&data[0]))
            view = *p ? (*p)->GetHandle<View>() : engine::Handle<View>();
        else if (const auto* h = std::any_cast<engine::Handle<View>>(&data[0])) view = *h;
    }
    // `any_cast` needs the exact type: {view, 0.5} holds a double and gives 0.5f, while an int 2
    // leaves `duration` as it was. A list that ends early also leaves the remaining values
    // untouched.
    if (data.size() > 1) {
        if (const auto* f = std::any_cast<float>(&data[1])) duration = *f;
        else if (const auto* d = std::any_cast<double>(&data[1])) duration = static_cast<float>(*d);
    }
    if (data.size() > 2)
        if (const auto* b = std::any_cast<bool>(&data[2])) wait = *b;
}

void FadeToView::LoadData(const std::vector<std::any>& data) {
    LoadViewData(data, targetView, duration, waitUntilFinished);
}

void FadeToView::OnEnter() {
    ZEP::ZEPAnimator::activeView = targetView;
    ZEP::ZEPAnimator::DisableAll();
    if (!targetCamera)
        if (auto* camera = engine::SceneCamera::MainOrFirst()) targetCamera = camera->GetHandle<engine::SceneCamera>();
    auto* cameras = CameraManager::Instance();
    if (!targetCamera || !targetView || !cameras) {
        engine::Log::Warning("FadeToView: no camera or no view; going on without a move");
        Continue();
        return;
    }
    // Recorded before the fade starts, so a save written during the fade already names the new
    // view.
    if (StoryData* data = Story::GetStoryData()) data->viewID = targetView->SavedName();
    cameras->ScreenFadeTexture(fadeTexture ? fadeTexture : CameraManager::CreateColorTexture(fadeColor, 32, 32));
    auto self = GetHandle<FadeToView>();
    const bool wait = waitUntilFinished;
    cameras->FadeToView(
        *targetCamera, *targetView, duration, fadeOut,
        [self, wait] {
            if (!wait) return;
            if (auto* c = self.Get()) c->Continue();
        },
        fadeTween, orthoSizeTween, positionTween, rotationTween);
    // The completion returns early in this case; otherwise the command would go on twice.
    if (!wait) Continue();
}

} // namespace Quillon
