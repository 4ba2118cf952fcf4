#pragma once
#include "engine/ComponentRegistry.h"

// Registers the app shell's component types for scene documents and templates: the dialog service
// (ModalManager) and its two dialog kinds (GenericModal, TextInputModal), the language button, the
// start screen's sign-in caption and the settings' save button.
void RegisterShellComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());
