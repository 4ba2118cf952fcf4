#pragma once
#include "engine/ComponentRegistry.h"

namespace Quillon {

// Registers the flowchart framework's component types (flowchart, block, variables, commands, the
// notification panel and the manager) with their field tables, and makes an unknown type declared
// with the base "Command" load as a placeholder command. Safe to call again.
void RegisterQuillonComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());

} // namespace Quillon
