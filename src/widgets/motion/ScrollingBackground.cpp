/*
 * Adds a tenth of scrollSpeed to the offset per second of delta time: a speed of 5 moves it by
 * 0.5.
 */
#include "widgets/motion/ScrollingBackground.h"

#include "engine/Host.h"
#include "engine/Object.h"
#include "engine/display/WorldSprite.h"

void ScrollingBackground::OnStart() {
    if (auto* picture = GetObject().Get<engine::WorldSprite>()) material = picture->material;
}

void ScrollingBackground::OnUpdate() {
    offset += static_cast<float>(engine::Host::Current().DeltaTime()) * scrollSpeed / 10;
}
