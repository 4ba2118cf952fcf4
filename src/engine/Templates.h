#pragma once
#include <string>

#include "engine/AssetStore.h"
#include "engine/ComponentRegistry.h"

namespace engine {

class Object;

// Templates are scene documents with one root, stored under keys such as "Prefabs/SayDialog" and
// found through the asset store's locator, like every other keyed file.
class Templates {
public:
    // Builds the template under parent (a root of the active scene when null). Throws DocumentError,
    // also for a key no package has; on error nothing is left under parent.
    static Object& Instantiate(const std::string& key, Object* parent = nullptr,
                               ComponentRegistry& registry = ComponentRegistry::Shared(),
                               AssetStore& assets = AssetStore::Shared());
    // As Instantiate, but logs the error and gives null.
    static Object* TryInstantiate(const std::string& key, Object* parent = nullptr);
    static bool Exists(const std::string& key, const AssetStore& assets = AssetStore::Shared()) {
        return assets.Locate(key).has_value();
    }
};

} // namespace engine
