#pragma once
#include "engine/AssetStore.h"
#include "engine/ComponentRegistry.h"

// Registers the scene-change and loading-screen components and the loading-definition asset kind.
void RegisterLoadingComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared(),
                               engine::AssetStore& assets = engine::AssetStore::Shared());
