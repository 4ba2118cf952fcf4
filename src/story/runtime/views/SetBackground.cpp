/*
 * Switches the background and the camera's view together, either at once or between two fades.
 * Both routes share one switching step; with a fade it runs from the completion of the covering
 * half, and the flowchart goes on after the uncovering half. A cutscene's gallery keys are added
 * up front, before the background changes.
 */
#include "story/runtime/views/SetBackground.h"

#include "engine/Host.h"
#include "engine/Log.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"
#include "story/runtime/say/ZEPAnimator.h"
#include "story/runtime/views/BackgroundID.h"
#include "story/runtime/views/CameraManager.h"
#include "story/runtime/views/CustomBackground.h"

namespace Quillon {

void SetBackground::OnEnter() {
    ZEP::ZEPAnimator::activeView = targetView;
    ZEP::ZEPAnimator::DisableAll();
    // Has to be resolved before UnlockCutscene, which looks up the background's variants through
    // it.
    if (!script) script = BackgroungManager::instance;
    if (!targetCamera)
        if (auto* camera = engine::SceneCamera::MainOrFirst()) targetCamera = camera->GetHandle<engine::SceneCamera>();
    // A move still running would go on pulling the camera away from the view that Switch puts it
    // on.
    if (targetCamera) CameraManager::KillCameraTweens(*targetCamera);

    if (IsCutscene) UnlockCutscene();

    auto* cameras = CameraManager::Instance();
    if (BackgroundAnim != BackgroundAnim::Fade || !cameras) {
        Switch();
        Continue();
        return;
    }
    auto self = GetHandle<SetBackground>();
    cameras->ScreenFadeTexture(CameraManager::CreateColorTexture(fadeColor, 32, 32));
    // With the default 0.35 the change takes about 0.7 s in all. Command and manager are held by
    // handle because either may go during the cover; without the manager the command goes on right
    // after the switch.
    cameras->Fade(
        1, duration,
        [self, cameras = cameras->GetHandle<CameraManager>()] {
            auto* command = self.Get();
            if (!command) return;
            command->Switch();
            if (!cameras) {
                command->Continue();
                return;
            }
            cameras->Fade(
                0, command->duration,
                [self] {
                    if (auto* c = self.Get()) c->Continue();
                },
                engine::Ease::InOutQuad);
        },
        engine::Ease::InOutQuad);
}

void SetBackground::Switch() {
    if (auto* holder = script.Get()) holder->SetBackgroung(background);
    else
        engine::Log::Warning("SetBackground \"" + background +
                             "\": the scene has no BackgroungManager; the background stays as it is");

    View* view = targetView.Get();
    if (!view) {
        engine::Log::Warning("SetBackground \"" + background + "\": no target view; the camera stays where it is");
        return;
    }
    if (StoryData* data = Story::GetStoryData()) data->viewID = view->SavedName();
    // A duration of 0 places the camera before the call returns, so under a fade it is framed
    // before the uncovering starts.
    if (auto* camera = targetCamera.Get())
        if (auto* cameras = CameraManager::Instance())
            cameras->PanToPosition(*camera, view->Position(), view->Rotation(), view->viewSize, 0, nullptr);
}

void SetBackground::UnlockCutscene() const {
    PurchasedItems* record = Story::Instance().purchaseItem();
    if (!record) {
        engine::Log::Warning("SetBackground \"" + background + "\": no story record; the gallery key is not added");
        return;
    }
    if (!record->UnlockedCutscenes) record->UnlockedCutscenes.emplace();
    const int progress = record->Progress();
    BackgroundID::AddUnique(*record->UnlockedCutscenes, BackgroundID::GetBackId(background, progress));

    // A variable-driven background gets a second key besides the plain one, built from its
    // variable and the saved value. It is looked up by name because the switch has not happened
    // yet.
    const BackgroungManager* holder = script.Get();
    const engine::Object* back = holder ? holder->GetBack(background) : nullptr;
    const auto* custom = back ? back->FindInChildren<CustomBackground>(true) : nullptr;
    if (!custom) return;
    const std::string value = CustomBackground::GetVariableValue(custom->variableKey, Story::GetStoryData());
    BackgroundID::AddUnique(*record->UnlockedCutscenes,
                            BackgroundID::GetBackVariantId(background, progress, custom->variableKey, value));
}

} // namespace Quillon
