#pragma once
#include "engine/ComponentRegistry.h"

// Registers the in-story overlay and the currency panels for scene documents and templates:
// UIOverlay, PlayerUI, CoinsPanel, UIInfoPanel, UIManager, InDevelopingPopUp, FixOverlay and the
// markers PlayerCoinsUI and CurrencyUI.
void RegisterOverlayComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());
