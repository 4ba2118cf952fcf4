#pragma once
#include "engine/Component.h"

// The settings window. So far only the type the in-story overlay keeps of the window it made; the
// window's toggles come with the settings.
class SettingsUI : public engine::Component {};
