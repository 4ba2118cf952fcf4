#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiToggle.h"

// Slides a panel between marker positions: shown, hidden and closed (the markers are rectangles
// whose positions are the targets). A new slide replaces one still running. Disabling puts the
// panel back at the shown marker.
class SwitchUIObject : public engine::Component {
public:
    engine::Handle<engine::UiRect> UIObject;
    float timeToMove = 0.3f;
    engine::Handle<engine::UiToggle> eyeToggle;
    engine::Handle<engine::UiRect> ShowH, HideH, CloseH;
    engine::Ease posTweenType = engine::Ease::InOutQuad;
    std::shared_ptr<engine::Tween> moveTween;

    // The eye toggle's mark shows exactly when `on` is false.
    void Toggle(bool on);
    // To the hidden marker when `toggle`, else to the shown one, with `posTweenType`.
    void SwitchPanel(bool toggle);
    void Close();
    void SwitchRoulettePanel();
    // Hides this object's parent and shows the panel.
    void SwitchTo();
    void Show();
    void Hide();

protected:
    void OnDisabled() override;

private:
    void MoveTo(const engine::Handle<engine::UiRect>& marker, bool eased);
};
