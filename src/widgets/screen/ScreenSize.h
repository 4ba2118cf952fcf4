#pragma once
#include "engine/input/InputState.h"

// The screen the adapters fit to, in pixels.
struct ScreenSize {
    static float Width() { return static_cast<float>(engine::InputState::ScreenWidth()); }
    static float Height() { return static_cast<float>(engine::InputState::ScreenHeight()); }
};
