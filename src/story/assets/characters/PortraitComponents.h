#pragma once
#include "engine/ComponentRegistry.h"

// Registers the portrait types with their field tables: the say-dialog portrait, its accessory
// sub-slots and the four character drawers.
void RegisterPortraitComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());
