/*
 * Compares the sprite's own width, not its scaled size, with the screen once on waking, and
 * enlarges the object by a fixed factor.
 */
#include "widgets/screen/BackgroundUpscale.h"

#include "engine/Object.h"
#include "engine/display/Placement.h"
#include "widgets/screen/ScreenSize.h"

void BackgroundUpscale::OnWake() {
    if (!sr)
        if (auto* own = GetObject().Get<engine::WorldSprite>()) sr = own->GetHandle<engine::WorldSprite>();
    auto& placement = engine::Placement::Of(GetObject());
    // Recorded before the early return, so it is filled in even without a picture.
    scale = {placement.localScale.x, placement.localScale.y};
    auto* picture = sr.Get();
    if (!picture || !picture->sprite || picture->sprite->width <= 0) return;
    if (ScreenSize::Width() / picture->sprite->width > 1)
        placement.localScale = {scale.x * SCALE_FACTOR, scale.y * SCALE_FACTOR, 0};
}
