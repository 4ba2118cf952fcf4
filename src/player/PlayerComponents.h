#pragma once
#include "engine/ComponentRegistry.h"

// The player record's scene pieces: the slot configuration, the content version, the first-login
// fix and the coin and energy holder.
void RegisterPlayerComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());
