#pragma once
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Vector.h"
#include "engine/ui/UiRect.h"

// A mark for what a front end without positions cannot draw: a portrait sliding in, a dialog box
// making room. Its cue shows from the first frame its rectangle's place or size differs from the
// frame before until a frame in which the rectangle stands still; the terminal reads the cue's
// picture like any other.
class MotionCue : public engine::Component {
public:
    engine::Handle<engine::UiRect> rect; // the rectangle watched; the one on this object when not set
    engine::Handle<engine::Object> cue;  // what shows while it moves; the first child when not set

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

private:
    void Take(const engine::UiRect& watched);
    void ShowCue(bool on);

    engine::Vector2 place_;
    engine::Vector2 size_;
    bool moving_ = false;
};

void RegisterMotionCue(engine::ComponentRegistry& registry);
