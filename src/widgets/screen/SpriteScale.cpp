/*
 * Fits a rectangle to the screen height in one of three ways. Waking applies it to the object's
 * own rectangle with no offset, and Scale does the same for a rectangle passed to it.
 */
#include "widgets/screen/SpriteScale.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/UiRect.h"
#include "widgets/screen/ScreenSize.h"

using engine::Log;

namespace {
std::string Text(engine::Vector2 v) { return Log::Format("({0}, {1})", v.x, v.y); }
} // namespace

void SpriteScale::OnWake() {
    if (auto* rect = GetObject().Get<engine::UiRect>()) Scale(*rect, 0, scaleType);
}

void SpriteScale::Scale(engine::UiRect& rect, float offsetX, ESpriteScaleType scaleType) {
    const float h = ScreenSize::Height();
    // The height is the divisor below, so a flat rectangle is logged and left unchanged.
    if (rect.size.y == 0) {
        Log::Warning("SpriteScale: a rectangle of no height cannot be fitted");
        return;
    }
    const float a = h / rect.size.y;
    switch (scaleType) {
    case ESpriteScaleType::FULL:
        rect.anchoredPosition = {rect.anchoredPosition.x, static_cast<float>(engine::InputState::ScreenHeight() / 2)};
        // FULL makes a square of the screen height, ignoring the old proportions.
        rect.size = {h, h};
        Log::Info(Log::Format("{0} {1}", Text(rect.size), a));
        break;
    case ESpriteScaleType::PARTIAL:
        Log::Info(Text(rect.size));
        // A 400 by 800 rectangle on a screen 1600 high has a = 2 and becomes 800 by 1600.
        rect.size = {a * rect.size.x, h};
        Log::Info(Text(rect.size));
        break;
    case ESpriteScaleType::LOADING:
        rect.size = {a * rect.size.x, h};
        // The offset acts as a percentage of the current x: 50 with an offset of 20 becomes 60. An
        // x of 0 stays put, and repeated calls add up.
        rect.anchoredPosition.x += rect.anchoredPosition.x / 100 * offsetX;
        break;
    }
}
