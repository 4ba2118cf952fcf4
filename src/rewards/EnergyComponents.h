#pragma once
#include "engine/ComponentRegistry.h"

// Registers the energy and daily-reward components for scene documents.
void RegisterEnergyComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());
