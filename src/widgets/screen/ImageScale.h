#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "widgets/screen/SpriteScale.h"

namespace engine {
class UiRect;
}

// Keeps a full-screen picture of a known pixel size covering the screen's width: each time it is
// enabled the rectangle takes the picture's proportions at its current height, and when that is
// narrower than the screen both sides grow by the shortfall.
class ImageScale : public engine::Component {
public:
    engine::Vector2 imageSize{1324, 2048};
    engine::Handle<engine::UiRect> image;                   // its own rectangle when not set
    float ratio = 0;                                        // screen height over picture height, kept for the scene
    ESpriteScaleType scaleType = ESpriteScaleType::PARTIAL; // not used

protected:
    void OnWake() override;
    void OnEnabled() override;
};
