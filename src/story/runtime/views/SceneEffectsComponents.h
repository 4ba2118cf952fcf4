#pragma once
#include "engine/ComponentRegistry.h"

// Registers the story screen's scene pieces and commands for documents: views, the background
// holder and background views, the background, view and flashback commands and the flashback
// marker, variable-driven
// backgrounds, the camera manager, the scene's music manager, the tap hint and the dialog spacing.
// Safe to call again.
void RegisterSceneEffectsComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());
