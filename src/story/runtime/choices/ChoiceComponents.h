#pragma once
#include "engine/ComponentRegistry.h"

namespace Quillon {

// Registers the priced choice carousel and the menu of options (`ChoiceMenuCommand`, `ChoiceMenu`,
// `Menu`, `MenuTimer`, `MenuDialog`, `OptionButton`, the coin counter `CoinsPanel`) with their field tables; the fork commands are
// RegisterForkComponents'. Safe to call again.
void RegisterChoiceComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());

} // namespace Quillon
