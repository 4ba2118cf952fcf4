#pragma once
#include "engine/ComponentRegistry.h"

namespace engine {

// Registers the interface model's component types (UiRect, UiImage, UiText, UiButton, UiToggle,
// UiInput, UiSlider, UiDropdown, UiGroup, UiLayout, UiFitter, UiLocalized) for scene documents.
void RegisterUiComponents(ComponentRegistry& registry);

} // namespace engine
