#pragma once
#include "engine/ComponentRegistry.h"

// Registers the story menu's component types for scene documents and templates: the story list and
// its cards, the preview with its episode loader, restart panel and variable panel, the window
// slider and the menu's button bindings.
void RegisterMenuComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());
