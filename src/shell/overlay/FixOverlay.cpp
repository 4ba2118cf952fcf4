/*
 * Switches a canvas to screen overlay and rescales it so that its size times its scale stays the
 * same.
 */
#include "shell/overlay/FixOverlay.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

void FixOverlay::ConvertWorldToOverlay() {
    auto* canvas = GetObject().Get<engine::UiCanvas>();
    auto* rect = GetObject().Get<engine::UiRect>();
    if (!canvas || !rect) {
        engine::Log::Warning("FixOverlay: needs a canvas and its rectangle on the same object");
        return;
    }
    // Both values are read before the switch, since the size is overwritten below.
    const engine::Vector2 before = rect->size;
    const engine::Vector3 scale = rect->localScale;
    canvas->renderMode = engine::UiCanvas::RenderMode::ScreenOverlay;
    canvas->scaleFactor = 1; // constant pixel size
    // An overlay canvas covers the screen.
    rect->size = {static_cast<float>(engine::InputState::ScreenWidth()),
                  static_cast<float>(engine::InputState::ScreenHeight())};
    if (rect->size.x <= 0 || rect->size.y <= 0) return;
    // A width of 800 at scale 0.01 on a 1600-pixel screen gives 0.005, and both products are 8.
    rect->localScale = {before.x * scale.x / rect->size.x, before.y * scale.y / rect->size.y, 1};
}
