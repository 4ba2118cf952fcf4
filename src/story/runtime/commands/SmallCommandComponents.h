#pragma once
#include "engine/ComponentRegistry.h"

namespace Quillon {

// Registers the small one-step commands (energy, achievement steps, name entry, portrait layers,
// material floats, save-point jump, skeletal animation, vibration, character pictures, notes, object
// activation, tap waits, scene loads, variables to and from the device store), the scene loader and the pieces without behaviour, with their
// field tables. Safe to call again.
void RegisterSmallCommands(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());

} // namespace Quillon
