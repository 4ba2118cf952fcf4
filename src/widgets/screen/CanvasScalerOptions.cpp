/*
 * Applies one fitting rule, chosen by ecs, once at the start. A missing canvas or rectangle leaves
 * everything as it was.
 */
#include "widgets/screen/CanvasScalerOptions.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "widgets/screen/ScreenSize.h"

void CanvasScalerOptions::OnStart() {
    const float w = ScreenSize::Width(), h = ScreenSize::Height();
    auto* canvas = GetObject().Get<engine::UiCanvas>();
    switch (ecs) {
    case ECanvasScaleType::SCREEN_SIZE:
        if (canvas) canvas->referenceSize = {w, h};
        break;
    case ECanvasScaleType::UPSCALE:
        // A height of 1600 gives 0.8.
        if (canvas) canvas->scaleFactor = h / 2000;
        break;
    case ECanvasScaleType::TRANSFORM_UPSCALE:
        if (auto* rect = GetObject().Get<engine::UiRect>()) {
            // The larger ratio lets the scaled layout reach both screen edges: 1080 by 1920 gives
            // max(1.08, 0.96) = 1.08.
            const float m = std::max(w / 1000, h / 2000);
            rect->localScale = {m, m, 0};
        }
        break;
    case ECanvasScaleType::HEIGHT:
    case ECanvasScaleType::WIDTH:
        break;
    }
}
