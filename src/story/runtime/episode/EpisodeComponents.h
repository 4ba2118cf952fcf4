#pragma once
#include "engine/ComponentRegistry.h"

namespace Quillon {

// Registers the episode room's types (the start and resume, the title card, the episode end and its
// summary, the game manager, old series) with their field tables. Safe to call again.
void RegisterEpisodeComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());

} // namespace Quillon
