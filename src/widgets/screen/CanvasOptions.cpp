/*
 * Does nothing without a canvas. On a screen 2000 high the base is 2, so DIVIDE gives 1 and
 * MULTIPLY gives 4.
 */
#include "widgets/screen/CanvasOptions.h"

#include "engine/Object.h"
#include "engine/ui/UiCanvas.h"
#include "widgets/screen/ScreenSize.h"

void CanvasOptions::OnStart() {
    auto* canvas = GetObject().Get<engine::UiCanvas>();
    if (!canvas) return;
    const float base = ScreenSize::Height() / 1000;
    canvas->scaleFactor = optionsMode == CanvasOptionsMode::DIVIDE ? base * 0.5f : base * 2;
}
