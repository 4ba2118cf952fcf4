#pragma once
#include "engine/ComponentRegistry.h"

// The rewarded-ads components, for scene documents.
void RegisterAdsComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared());
