/*
 * Moves a panel between two heights, either by a tween or directly under the finger. OnUpdate
 * turns the primary touch's phases into OnDrag calls and a closing OnEndDrag, which picks the end
 * state and starts the same slide the button uses. Slides and drags both kill the panel's running
 * tween first, so that two sources do not write its position at once.
 */
#include "widgets/SwipePanel.h"

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void SwipePanel::OnEnabled() {
    if (auto* button = _swipeButton.Get()) {
        auto self = GetHandle<SwipePanel>();
        buttonToken_ = button->AddClickAction([self] {
            if (auto* p = self.Get()) p->Swipe();
        });
        // Remembers which button the token belongs to, so disabling unhooks that one even if
        // _swipeButton has since been changed.
        wiredButton_ = _swipeButton;
    }
    if (auto* rect = panel.Get()) {
        Tweens::Kill(panel);
        rect->anchoredPosition = {0, collapsedY};
    }
    isExpanded = false; // it is collapsed now, whatever it was when it was last disabled
    pointerDown_ = dragging_ = false;
}

void SwipePanel::OnDisabled() {
    if (auto* button = wiredButton_.Get()) button->RemoveClickAction(buttonToken_);
    wiredButton_.Reset();
}

void SwipePanel::Toggle() {
    if (isExpanded) Collapse();
    else Expand();
}

void SwipePanel::Expand() {
    MoveTo(expandedY);
    // Set as the slide starts, not when it lands, so a toggle in mid-slide turns the panel back.
    isExpanded = true;
}

void SwipePanel::Collapse() {
    MoveTo(collapsedY);
    isExpanded = false;
}

void SwipePanel::MoveTo(float y) {
    auto* rect = panel.Get();
    if (!rect) return;
    auto handle = panel;
    Tweens::Kill(handle);
    Tweens::Float(
        handle, [handle] { return handle ? handle->anchoredPosition.y : 0.0f; },
        [handle](const float& v) {
            if (auto* r = handle.Get()) r->anchoredPosition.y = v;
        },
        y, animDuration)
        ->SetEase(Ease::OutQuad);
}

void SwipePanel::OnDrag(float deltaY) {
    auto* rect = panel.Get();
    if (!rect) return;
    Tweens::Kill(panel); // the finger takes over from a slide
    // Sorted because clamp needs low <= high and expandedY may be the smaller. Between 0 and 400,
    // a panel at 390 dragged by 30 stops at 400.
    const float low = std::min(collapsedY, expandedY), high = std::max(collapsedY, expandedY);
    rect->anchoredPosition.y = std::clamp(rect->anchoredPosition.y + deltaY, low, high);
}

void SwipePanel::OnEndDrag(float totalDeltaY) {
    if (totalDeltaY > DragThreshold) Expand();
    else if (totalDeltaY < -DragThreshold) Collapse();
    else Toggle();
}

void SwipePanel::OnUpdate() {
    const Touch* touch = InputState::FindTouch(InputState::PrimaryPointer);
    if (!touch) {
        pointerDown_ = dragging_ = false;
        return;
    }
    switch (touch->phase) {
    case TouchPhase::Began:
        pointerDown_ = true;
        dragging_ = false;
        dragStartY_ = touch->position.y;
        break;
    case TouchPhase::Moved:
        // A touch already down when the panel was enabled has no recorded start, so its moves are
        // ignored.
        if (!pointerDown_) break;
        dragging_ = true;
        OnDrag(touch->delta.y);
        break;
    case TouchPhase::Stationary:
        break;
    case TouchPhase::Ended:
        // The lift can carry movement of its own, so a touch whose only move arrives with Ended
        // still counts as a drag.
        if (pointerDown_ && (dragging_ || touch->delta.y != 0)) {
            if (touch->delta.y != 0) OnDrag(touch->delta.y);
            OnEndDrag(touch->position.y - dragStartY_);
        }
        pointerDown_ = dragging_ = false;
        break;
    }
}
