#pragma once
#include "engine/ComponentRegistry.h"

namespace engine {

// The one entry point that registers every component type of the platform layer in a registry.
// Each type registers itself from its own .cpp through a `RegisterXxx(ComponentRegistry&)` function
// declared below and called from EngineComponents.cpp; add new ones there. Safe to call again.
void RegisterEngineComponents(ComponentRegistry& registry = ComponentRegistry::Shared());

} // namespace engine
