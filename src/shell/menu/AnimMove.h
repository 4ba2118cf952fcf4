#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiRect.h"

// The menu's window slider: one window slides in from a side marker to the middle while the window
// showing before slides out to the left (or right) and is hidden when it gets there. The markers are
// interface rectangles; the left and right ones are put one screen width beside the middle when the
// scene starts.
class AnimMove : public engine::Component {
public:
    enum class Dir { Left = 0, Right = 1, Down = 2, Up = 3 };

    engine::Handle<engine::UiRect> PointLeft, PointMiddle, PointRight, PointUp, PointDown;
    float openTIme = 0.3f;
    engine::Ease type = engine::Ease::OutQuad;
    engine::Handle<engine::Object> CurrentWindow;
    engine::Handle<engine::Object> OldWindow;
    Dir LastDir = Dir::Left;

    void FromLeft(engine::Object& window);
    void FromRight(engine::Object& window);
    void FromUp(engine::Object& window);
    void FromDown(engine::Object& window);
    // Brings the window shown before back, from the side opposite to the last slide.
    void BackAnim();

protected:
    void OnStart() override;

private:
    void Slide(engine::Object& window, Dir dir, const engine::Handle<engine::UiRect>& from, float outX);
};
