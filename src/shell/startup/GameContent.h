#pragma once
#include "engine/AssetStore.h"
#include "engine/ComponentRegistry.h"

// The one entry point that makes the game's content readable: the platform layer's components, the
// game's components (each registered by a function in its own .cpp, called from GameContent.cpp) and
// the game's asset kinds. Safe to call again.
void RegisterGameContent(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared(),
                         engine::AssetStore& assets = engine::AssetStore::Shared());
