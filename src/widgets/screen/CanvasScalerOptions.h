#pragma once
#include "engine/Component.h"

enum class ECanvasScaleType { SCREEN_SIZE = 0, HEIGHT = 1, WIDTH = 2, UPSCALE = 3, TRANSFORM_UPSCALE = 4 };

// Fits its canvas to the screen when it starts: the layout's reference size becomes the screen
// (SCREEN_SIZE), elements scale with the height against 2000 pixels (UPSCALE), or the canvas's own
// rectangle scales by the larger of width/1000 and height/2000 (TRANSFORM_UPSCALE). HEIGHT and WIDTH
// keep what the canvas was set to.
class CanvasScalerOptions : public engine::Component {
public:
    ECanvasScaleType ecs = ECanvasScaleType::SCREEN_SIZE;

protected:
    void OnStart() override;
};
