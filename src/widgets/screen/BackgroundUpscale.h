#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/display/WorldSprite.h"

// Enlarges a background picture by a fifth when the screen is wider than the picture, so no edge
// shows on wide phones.
class BackgroundUpscale : public engine::Component {
public:
    static constexpr float SCALE_FACTOR = 1.2f;
    engine::Vector2 scale;                  // the local scale found when it woke
    engine::Handle<engine::WorldSprite> sr; // its own picture when not set

protected:
    void OnWake() override;
};
