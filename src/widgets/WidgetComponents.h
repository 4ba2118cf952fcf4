#pragma once
#include "engine/ComponentRegistry.h"

// Registers the interface widgets for scene documents and templates: screen adapters, simple
// animations, sliding, fading and self-hiding panels, link and quit buttons, lifetime helpers and
// the particle completion hook.
void RegisterWidgetComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());
