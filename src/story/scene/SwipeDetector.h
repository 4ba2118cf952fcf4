#pragma once
#include "common/Event.h"
#include "common/Global.h"
#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {
class ComponentRegistry;
}

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

struct SwipeData {
    engine::Vector2 StartPosition;
    engine::Vector2 EndPosition;
    SwipeDirection Direction = SwipeDirection::Up;
};

// Turns touch drags into swipes for the carousels. A drag raises one swipe for each stretch longer
// than `minDistanceForSwipe` pixels, while it moves or, with `detectSwipeOnlyAfterRelease`, once
// it ends.
class SwipeDetector : public engine::Component {
public:
    engine::Vector2 fingerDownPosition; // the latest touch position
    engine::Vector2 fingerUpPosition;   // where the next stretch is measured from
    bool detectSwipeOnlyAfterRelease = false;
    float minDistanceForSwipe = 20.0f;

    static inline common::Global<bool> sendSwipe = true;
    static Event<const SwipeData&>& OnSwipe();

protected:
    void OnUpdate() override;

private:
    void DetectSwipe();
};

void RegisterSwipeDetector(engine::ComponentRegistry& registry);
