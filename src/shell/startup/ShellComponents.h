#pragma once
#include "engine/ComponentRegistry.h"

// Registers the app shell's component types for scene documents and templates: the dialog service
// (ModalManager) and its two dialog kinds (GenericModal, TextInputModal).
void RegisterShellComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());
