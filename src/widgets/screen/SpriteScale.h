#pragma once
#include "engine/Component.h"

namespace engine {
class UiRect;
}

enum class ESpriteScaleType { FULL = 0, PARTIAL = 1, LOADING = 2 };

// Fits a picture's rectangle to the screen height, keeping its proportions (PARTIAL, LOADING) or
// as a square of the screen height centred vertically (FULL). LOADING also shifts it sideways by
// `offsetX` per cent of its own position.
class SpriteScale : public engine::Component {
public:
    ESpriteScaleType scaleType = ESpriteScaleType::PARTIAL;

    static void Scale(engine::UiRect& rect, float offsetX, ESpriteScaleType scaleType);

protected:
    void OnWake() override;
};
