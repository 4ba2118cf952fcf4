/*
 * Resets content delivery first, then empties the shared asset store and removes its locator.
 */
#include "support/Globals.h"

#include "engine/AssetStore.h"
#include "engine/ContentDelivery.h"

void ResetGlobalState() {
    engine::ContentDelivery::Reset();
    engine::AssetStore::Shared().Clear();
    engine::AssetStore::Shared().SetLocator(nullptr);
}
