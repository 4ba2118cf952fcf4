#pragma once
#include "engine/ComponentRegistry.h"

namespace Quillon {

// Registers the flowchart framework's own types (flowchart, block, variables, conditions, Call,
// SetVariable, the small framework commands, the manager, GameStarted) with their field tables,
// and makes an unknown type declared with the base "Command" load as a placeholder command. Safe
// to call again.
void RegisterFlowchartComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());

} // namespace Quillon
