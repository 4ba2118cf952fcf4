#pragma once
#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"

// A panel that slides up from a collapsed height to an expanded one: by its button, or by dragging
// it. While dragged it follows the finger between the two heights; a drag that ends more than 50
// pixels up expands it, more than 50 down collapses it, anything shorter toggles it.
//
// Drags come from the primary pointer of the input state: a touch that moves between going down and
// coming up (a tap that does not move is no drag). The model has no hit test, so an enabled panel
// follows any such drag on the screen.
class SwipePanel : public engine::Component {
public:
    static constexpr float DragThreshold = 50;

    engine::Handle<engine::UiRect> panel;
    float collapsedY = 0;
    float expandedY = 400;
    float animDuration = 0.3f;
    bool isExpanded = false;
    engine::Handle<engine::UiButton> _swipeButton;

    void Swipe() { Toggle(); }
    void Toggle();
    void Expand();
    void Collapse();
    // The drag handlers, with the vertical move in screen pixels (up is positive).
    void OnDrag(float deltaY);
    void OnEndDrag(float totalDeltaY);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void MoveTo(float y);

    Event<>::Token buttonToken_ = 0;
    engine::Handle<engine::UiButton> wiredButton_;
    bool pointerDown_ = false, dragging_ = false;
    float dragStartY_ = 0;
};
