#pragma once
#include "engine/Component.h"

// The settings window, as the in-story overlay knows it: the type it keeps of the window it made.
// The window's toggles are not in this type.
class SettingsUI : public engine::Component {};
