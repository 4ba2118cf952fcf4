/*
 * Places, pans and fades the main camera's picture. The manager lives on the QuillonManager's
 * object and is added there on first use, and the screen overlay is added beside it in the same
 * way. Fades run on that overlay, while pans are tweens that belong to the camera and can be
 * killed through it. Both outlive the call that starts them, so their callbacks hold weak handles
 * and test them before use.
 */
#include "story/runtime/views/CameraManager.h"

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/display/SceneCamera.h"
#include "engine/display/ScreenFade.h"
#include "engine/tween/Tweens.h"
#include "flowchart/QuillonManager.h"
#include "story/runtime/views/View.h"

namespace Quillon {

// Null while there is no QuillonManager, so callers must test the result.
CameraManager* CameraManager::Instance() {
    auto* manager = QuillonManager::Instance();
    if (!manager) return nullptr;
    engine::Object& object = manager->GetObject();
    if (auto* existing = object.Get<CameraManager>()) return existing;
    return &object.Add<CameraManager>();
}

void CameraManager::OnWake() {
    // A scene change can cut a fade halfway; without this reset the overlay would stay at whatever
    // alpha it had reached, covering the new scene. An overlay that was never made is not created
    // just to be cleared.
    scenesReplaced_ =
        engine::Host::Current().ScenesReplaced.Connect([self = GetHandle<CameraManager>()](const std::string&) {
            auto* manager = self.Get();
            auto* fade = manager ? manager->GetObject().Get<engine::ScreenFade>() : nullptr;
            if (!fade) return;
            fade->StopFades();
            fade->SetAlpha(0);
        });
}

std::shared_ptr<engine::ColourTexture> CameraManager::CreateColorTexture(engine::Colour colour, int width, int height) {
    return engine::ColourTexture::Solid(colour, width, height);
}

engine::ScreenFade& CameraManager::Overlay() {
    if (auto* fade = GetObject().Get<engine::ScreenFade>()) return *fade;
    return GetObject().Add<engine::ScreenFade>();
}

// Reading the texture or the alpha does not create the overlay: before first use they give null
// and 0. Setting a texture or starting a fade does create it.
std::shared_ptr<const engine::ColourTexture> CameraManager::ScreenFadeTexture() const {
    auto* fade = GetObject().Get<engine::ScreenFade>();
    return fade ? fade->Texture() : nullptr;
}

void CameraManager::ScreenFadeTexture(std::shared_ptr<const engine::ColourTexture> texture) {
    Overlay().SetTexture(std::move(texture));
}

float CameraManager::FadeAlpha() const {
    auto* fade = GetObject().Get<engine::ScreenFade>();
    return fade ? fade->Alpha() : 0.0f;
}

void CameraManager::Fade(float targetAlpha, float duration, std::function<void()> onComplete, engine::Ease fadeEase) {
    Overlay().FadeTo(targetAlpha, duration, std::move(onComplete), fadeEase);
}

void CameraManager::PlaceOnView(engine::SceneCamera& camera, const View& view) {
    camera.SetPosition(view.Position());
    camera.SetRotation(view.Rotation());
    camera.SetOrthographicSize(view.viewSize);
}

// The camera jumps to the view rather than gliding. With fadeOut the jump happens at full cover
// between two equal halves: a duration of 0.1 gives 0.05 to alpha 1, the jump, then 0.05 back to
// 0.
void CameraManager::FadeToView(engine::SceneCamera& camera, View& view, float duration, bool fadeOut,
                               std::function<void()> onComplete, engine::Ease fadeEase, engine::Ease /*sizeEase*/,
                               engine::Ease /*positionEase*/, engine::Ease /*rotationEase*/) {
    // The camera and the view may go before the fade's first half ends (a scene change); the handles
    // let the switch skip them and still finish the fade.
    auto cameraHandle = camera.GetHandle<engine::SceneCamera>();
    auto viewHandle = view.GetHandle<View>();
    auto self = GetHandle<CameraManager>();
    auto place = [cameraHandle, viewHandle] {
        if (cameraHandle && viewHandle) PlaceOnView(*cameraHandle, *viewHandle);
    };
    // Without a fade out the camera is placed first, and the whole duration goes to bringing the
    // overlay from its present alpha to 0.
    if (!fadeOut) {
        place();
        Fade(0, duration, std::move(onComplete), fadeEase);
        return;
    }
    const float half = duration / 2;
    Fade(
        1, half,
        [self, place, half, fadeEase, onComplete = std::move(onComplete)]() mutable {
            place();
            // If the manager went during the first half there is no overlay to clear, but the
            // completion still runs so that whoever waits for it can go on.
            if (auto* manager = self.Get()) manager->Fade(0, half, std::move(onComplete), fadeEase);
            else if (onComplete) onComplete();
        },
        fadeEase);
}

void CameraManager::PanToPosition(engine::SceneCamera& camera, engine::Vector3 position, engine::Vector3 rotation,
                                  float size, float duration, std::function<void()> onComplete, engine::Ease sizeEase,
                                  engine::Ease positionEase, engine::Ease rotationEase) {
    // With no time to spend the camera is set directly, and the completion runs before this call
    // returns.
    if (duration <= 0) {
        camera.SetPosition(position);
        camera.SetRotation(rotation);
        camera.SetOrthographicSize(size);
        if (onComplete) onComplete();
        return;
    }
    auto cam = camera.GetHandle<engine::SceneCamera>();
    // Size, rotation and position are three separate tweens so that each can have its own easing.
    // Each is given the camera's handle as its target, which is what KillCameraTweens looks them
    // up by.
    engine::Tweens::Float(
        cam, [cam] { return cam ? cam->OrthographicSize() : 0.0f; },
        [cam](const float& s) {
            if (cam) cam->SetOrthographicSize(s);
        },
        size, duration)
        ->SetEase(sizeEase);
    engine::Tweens::Vector(
        cam, [cam] { return cam ? cam->Rotation() : engine::Vector3{}; },
        [cam](const engine::Vector3& r) {
            if (cam) cam->SetRotation(r);
        },
        rotation, duration)
        ->SetEase(rotationEase);
    // All three take the same time; the position's end stands for the move's end.
    auto& move = engine::Tweens::Vector(
                     cam, [cam] { return cam ? cam->Position() : engine::Vector3{}; },
                     [cam](const engine::Vector3& p) {
                         if (cam) cam->SetPosition(p);
                     },
                     position, duration)
                     ->SetEase(positionEase);
    if (onComplete) move.OnComplete(std::move(onComplete));
}

// Does nothing for an empty name, or while the main camera or the manager is missing. A view
// matches by its saved name or by its object's name, and the first match is taken.
void CameraManager::ShowSavedView(const std::string& saved) {
    if (saved.empty()) return;
    auto* camera = engine::SceneCamera::Main();
    auto* cameras = Instance();
    if (!camera || !cameras) return;
    for (View* view : engine::Host::Current().FindAll<View>(true)) {
        if (view->SavedName() != saved && view->GetObject().Name() != saved) continue;
        cameras->FadeToView(*camera, *view, 0.1f, true, {});
        return;
    }
    engine::Log::Warning(engine::Log::Format("The saved view {0} is not in the scene", saved));
}

// Acts on the tweens of this one camera, such as the three that PanToPosition starts, and passes
// on the number that Kill returns.
int CameraManager::KillCameraTweens(engine::SceneCamera& camera) {
    return engine::Tweens::Kill(camera.GetHandle<engine::SceneCamera>());
}

} // namespace Quillon
