#pragma once
#include <any>
#include <memory>
#include <vector>

#include "engine/Colour.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/display/ColourTexture.h"
#include "engine/display/SceneCamera.h"
#include "engine/tween/Ease.h"
#include "flowchart/Command.h"
#include "story/runtime/views/View.h"

namespace Quillon {

// Covers the screen, puts the camera on a view and uncovers it; the save records the view.
class FadeToView : public Command {
public:
    float duration = 1;
    bool fadeOut = true;
    engine::Handle<View> targetView;
    bool waitUntilFinished = true;
    engine::Colour fadeColor{0, 0, 0, 1};
    std::shared_ptr<const engine::ColourTexture> fadeTexture; // optional; fadeColor when not set
    engine::Handle<engine::SceneCamera> targetCamera;
    engine::Ease fadeTween = engine::Ease::InOutQuad;
    engine::Ease orthoSizeTween = engine::Ease::InOutQuad;
    engine::Ease positionTween = engine::Ease::InOutQuad;
    engine::Ease rotationTween = engine::Ease::InOutQuad;

    void OnEnter() override;
    // From the story-script importer: (View* or Handle<View>, float duration, bool wait).
    void LoadData(const std::vector<std::any>& data) override;
    std::string GetSummary() const override {
        return targetView ? targetView->GetObject().Name() : "Error: No view selected";
    }
    Color GetButtonColor() const override { return {216 / 255.f, 228 / 255.f, 170 / 255.f, 1}; }
};

// Reads a view, a float and a bool from importer data; shared by the view commands.
void LoadViewData(const std::vector<std::any>& data, engine::Handle<View>& view, float& duration, bool& wait);

} // namespace Quillon
