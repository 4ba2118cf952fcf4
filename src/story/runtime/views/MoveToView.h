#pragma once
#include <any>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/display/SceneCamera.h"
#include "engine/tween/Ease.h"
#include "flowchart/Command.h"
#include "story/runtime/views/View.h"

namespace Quillon {

// Hides the last portrait, then moves the camera to a view over `duration`; the save records the view.
class MoveToView : public Command {
public:
    float duration = 1;
    engine::Handle<View> targetView;
    bool waitUntilFinished = true;
    engine::Handle<engine::SceneCamera> targetCamera;
    engine::Ease orthoSizeTween = engine::Ease::InOutQuad;
    engine::Ease positionTween = engine::Ease::InOutQuad;
    engine::Ease rotationTween = engine::Ease::InOutQuad;

    void OnEnter() override;
    void LoadData(const std::vector<std::any>& data) override;
    std::string GetSummary() const override {
        return targetView ? targetView->GetObject().Name() : "Error: No view selected";
    }
    Color GetButtonColor() const override { return {216 / 255.f, 228 / 255.f, 170 / 255.f, 1}; }

private:
    void Move();
};

} // namespace Quillon
