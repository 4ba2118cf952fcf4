/*
 * Turns a template key into live objects: the asset store finds the file, and SceneDocument reads
 * it and builds its content under the parent.
 */
#include "engine/Templates.h"

#include "engine/Log.h"
#include "engine/SceneDocument.h"

namespace engine {

Object& Templates::Instantiate(const std::string& key, Object* parent, ComponentRegistry& registry,
                               AssetStore& assets) {
    const auto file = assets.Locate(key);
    if (!file) throw DocumentError(key, "", "No content package has template " + key);
    const Json document = SceneDocument::ReadFile(*file);
    return SceneDocument(registry, assets).Instantiate(document, parent, file->string(), key);
}

// Only DocumentError becomes null; any other exception still reaches the caller.
Object* Templates::TryInstantiate(const std::string& key, Object* parent) {
    try {
        return &Instantiate(key, parent);
    } catch (const DocumentError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

} // namespace engine
