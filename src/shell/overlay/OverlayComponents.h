#pragma once
#include "engine/ComponentRegistry.h"

// Registers the in-story overlay and the currency panels for scene documents and templates:
// UIOverlay, PlayerUI, UIInfoPanel, UIManager, InDevelopingPopUp, FixOverlay and the
// markers PlayerCoinsUI and CurrencyUI (the choice dialog's CoinsPanel is the choices').
void RegisterOverlayComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());
