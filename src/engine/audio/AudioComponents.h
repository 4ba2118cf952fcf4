#pragma once
#include "engine/ComponentRegistry.h"

namespace engine {

// Registers the sound component types for documents: SoundPlayer.
void RegisterAudioComponents(ComponentRegistry& registry);

} // namespace engine
