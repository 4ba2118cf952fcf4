#pragma once
#include "engine/ComponentRegistry.h"

namespace Quillon {

// Registers the framework's music manager and the music, ambience and sound commands with their
// field tables. Safe to call again.
void RegisterAudioComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());

} // namespace Quillon
