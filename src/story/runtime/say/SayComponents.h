#pragma once
#include "engine/ComponentRegistry.h"

namespace Quillon {

// Registers the say room's types (say lines, their dialog and writer, characters, custom tags, the
// notification panel and its notes) with their field tables. Safe to call again.
void RegisterSayComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());

} // namespace Quillon
