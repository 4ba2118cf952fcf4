#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/Event.h"
#include "engine/Colour.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/display/ColourTexture.h"
#include "engine/tween/Ease.h"

namespace engine {
class SceneCamera;
class ScreenFade;
} // namespace engine

namespace Quillon {

class View;

// The framework's camera manager, on the framework manager's persistent object: the full-screen fade
// drawn over the whole screen and the camera moves between views. Fades run on the object's
// ScreenFade; camera moves are tweens on the camera itself, so killing the camera's tweens stops a
// move.
class CameraManager : public engine::Component {
public:
    // The manager of the framework's manager object (added there on first use); null while the
    // application is quitting.
    static CameraManager* Instance();

    // A solid texture for the fade; every caller of the story runtime uses 32 by 32.
    static std::shared_ptr<engine::ColourTexture> CreateColorTexture(engine::Colour colour, int width, int height);

    // The texture the fade draws and its alpha, both kept by the fade overlay.
    std::shared_ptr<const engine::ColourTexture> ScreenFadeTexture() const;
    void ScreenFadeTexture(std::shared_ptr<const engine::ColourTexture> texture);
    float FadeAlpha() const;
    engine::ScreenFade& Overlay();

    // Moves the fade's alpha to `targetAlpha` over `duration` (at once for about 0), then runs the
    // completion action.
    void Fade(float targetAlpha, float duration, std::function<void()> onComplete,
              engine::Ease fadeEase = engine::Ease::InOutQuad);

    // With fadeOut: covers the screen in half the duration, puts the camera on the view and uncovers
    // it in the other half. Without: puts the camera on the view at once and uncovers the screen over
    // the whole duration (so a screen a flashback left covered opens on the new view). The completion
    // runs at the end.
    void FadeToView(engine::SceneCamera& camera, View& view, float duration, bool fadeOut,
                    std::function<void()> onComplete, engine::Ease fadeEase = engine::Ease::InOutQuad,
                    engine::Ease sizeEase = engine::Ease::InOutQuad,
                    engine::Ease positionEase = engine::Ease::InOutQuad,
                    engine::Ease rotationEase = engine::Ease::InOutQuad);

    // Tweens the camera to the position, rotation and orthographic size; a duration of 0 jumps at once
    // (completion included, before returning).
    void PanToPosition(engine::SceneCamera& camera, engine::Vector3 position, engine::Vector3 rotation, float size,
                       float duration, std::function<void()> onComplete,
                       engine::Ease sizeEase = engine::Ease::InOutQuad,
                       engine::Ease positionEase = engine::Ease::InOutQuad,
                       engine::Ease rotationEase = engine::Ease::InOutQuad);

    // Stops the camera's running moves (their completions do not run).
    static int KillCameraTweens(engine::SceneCamera& camera);

    // Puts the camera on a view at once.
    static void PlaceOnView(engine::SceneCamera& camera, const View& view);

    // Fades the main camera to the view a save point names (what the current story's resume shows).
    // Views are saved as "parent.child" (views of different backgrounds share names); an object
    // named exactly like the saved text counts too. No such view leaves the camera where it is.
    static void ShowSavedView(const std::string& saved);

protected:
    void OnWake() override;

private:
    // A fade's second half belongs to a command of the scene that asked for it: once that scene has
    // gone, nothing would uncover the screen, so a scene change clears it.
    Subscription scenesReplaced_;
};

} // namespace Quillon
