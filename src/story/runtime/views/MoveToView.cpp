/*
 * Works in two stages: entering the command asks for the last portrait to be hidden, and the
 * completion of that starts the camera move. The flowchart goes on after the move, or as soon as
 * it has started when waiting is off.
 */
#include "story/runtime/views/MoveToView.h"

#include "engine/Log.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"
#include "story/runtime/say/ZEPAnimator.h"
#include "story/runtime/views/CameraManager.h"
#include "story/runtime/views/FadeToView.h"

namespace Quillon {

void MoveToView::LoadData(const std::vector<std::any>& data) {
    LoadViewData(data, targetView, duration, waitUntilFinished);
}

void MoveToView::OnEnter() {
    ZEP::ZEPAnimator::activeView = targetView;
    auto self = GetHandle<MoveToView>();
    // The handle makes the completion do nothing if the command is gone by then.
    ZEP::ZEPAnimator::HideLast([self] {
        if (auto* c = self.Get()) c->Move();
    });
}

void MoveToView::Move() {
    if (!targetCamera)
        if (auto* camera = engine::SceneCamera::MainOrFirst()) targetCamera = camera->GetHandle<engine::SceneCamera>();
    auto* cameras = CameraManager::Instance();
    if (!targetCamera || !targetView || !cameras) {
        engine::Log::Warning("MoveToView: no camera or no view; going on without a move");
        Continue();
        return;
    }
    if (StoryData* data = Story::GetStoryData()) data->viewID = targetView->SavedName();
    auto self = GetHandle<MoveToView>();
    const bool wait = waitUntilFinished;
    // With a `duration` of 0 the completion runs inside this call, so the check after it reads the
    // local `wait` and not the command's member.
    cameras->PanToPosition(
        *targetCamera, targetView->Position(), targetView->Rotation(), targetView->viewSize, duration,
        [self, wait] {
            if (!wait) return;
            if (auto* c = self.Get()) c->Continue();
        },
        orthoSizeTween, positionTween, rotationTween);
    if (!wait) Continue();
}

} // namespace Quillon
