/*
 * Follows touches from frame to frame and raises OnSwipe for each long enough stretch. OnUpdate
 * moves the two stored positions according to the touch phase, and DetectSwipe measures between
 * them, then starts the next stretch at the latest point.
 */
#include "story/scene/SwipeDetector.h"
#include "common/Global.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/input/InputState.h"

Event<const SwipeData&>& SwipeDetector::OnSwipe() {
    static common::Global<Event<const SwipeData&>> event;
    return event;
}

void SwipeDetector::OnUpdate() {
    for (const engine::Touch& touch : engine::InputState::Touches()) {
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            fingerUpPosition = touch.position;
            fingerDownPosition = touch.position;
            break;
        case engine::TouchPhase::Moved:
            // Leaving both positions alone here lets the release measure the drag from where it
            // began.
            if (detectSwipeOnlyAfterRelease) break;
            fingerDownPosition = touch.position;
            DetectSwipe();
            break;
        case engine::TouchPhase::Ended:
            fingerDownPosition = touch.position;
            DetectSwipe();
            break;
        case engine::TouchPhase::Stationary:
            break;
        }
    }
}

void SwipeDetector::DetectSwipe() {
    const float dx = fingerDownPosition.x - fingerUpPosition.x;
    const float dy = fingerDownPosition.y - fingerUpPosition.y;
    // At the default of 20, a move of exactly 20 is no swipe. With dx 30 and dy -12 it passes on
    // dx and reads as Right.
    if (std::abs(dy) <= minDistanceForSwipe && std::abs(dx) <= minDistanceForSwipe) return;
    SwipeData swipe{fingerDownPosition, fingerUpPosition, SwipeDirection::Up};
    if (std::abs(dy) > std::abs(dx)) swipe.Direction = dy > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    else swipe.Direction = dx > 0 ? SwipeDirection::Right : SwipeDirection::Left; // ties read as sideways
    if (sendSwipe) OnSwipe().Raise(swipe);
    // Moved on even while sendSwipe is off, so that distance is not reported later.
    fingerUpPosition = fingerDownPosition;
}

void RegisterSwipeDetector(engine::ComponentRegistry& registry) {
    registry.Register<SwipeDetector>("SwipeDetector")
        .Field("detectSwipeOnlyAfterRelease", &SwipeDetector::detectSwipeOnlyAfterRelease)
        .Field("minDistanceForSwipe", &SwipeDetector::minDistanceForSwipe);
}
