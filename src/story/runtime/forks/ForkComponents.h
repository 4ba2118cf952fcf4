#pragma once
#include "engine/ComponentRegistry.h"

namespace Quillon {

// Registers the commands that record and test forks and the look conditions beside them
// (CallForks, CheckChoiceCommand, IfChoiceCommand, CheckMenuChoiceCommand, CheckChoiceType,
// IfChoiceType, IfClothCommand, CheckChoiceObject) and the fork tables (DistributionForks) with
// their field tables. Safe to call again.
void RegisterForkComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());

} // namespace Quillon
