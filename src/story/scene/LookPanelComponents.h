#pragma once

namespace engine {
class AssetStore;
class ComponentRegistry;
} // namespace engine

// The look panel, its tabs, the command that opens it, the character strip and its catalogue kinds,
// and the wardrobe buttons' marker.
void RegisterLookPanelComponents(engine::ComponentRegistry& registry, engine::AssetStore& assets);
