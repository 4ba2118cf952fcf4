/*
 * Compares the picture's world width with the screen width on each enabling and enlarges the
 * object when it falls short. A missing sprite or a picture already wide enough leaves the scale
 * alone.
 */
#include "widgets/screen/BGUpscale.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/display/Placement.h"
#include "engine/display/WorldSprite.h"
#include "widgets/screen/ScreenSize.h"

using engine::Log;

void BGUpscale::OnEnabled() {
    auto* picture = GetObject().Get<engine::WorldSprite>();
    if (!picture || !picture->sprite) return;
    const float w = ScreenSize::Width(), h = ScreenSize::Height();
    const engine::Vector2 size = picture->WorldSize();
    Log::Info(Log::Format("({0}, {1})  ({2}, {3})", w, h, size.x, size.y));
    // Also keeps a zero width out of the division below.
    if (size.x <= 0 || w <= size.x) return;
    auto& placement = engine::Placement::Of(GetObject());
    // A screen 1080 wide and a picture 720 wide give 1.5, applied to all axes to keep the
    // proportions.
    const float k = w / size.x;
    placement.localScale = {placement.localScale.x * k, placement.localScale.y * k, placement.localScale.z * k};
}
