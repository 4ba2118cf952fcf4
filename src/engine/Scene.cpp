/*
 * Finds the first root with a given name, skipping those already being destroyed.
 */
#include "engine/Scene.h"

#include "engine/Object.h"

namespace engine {

Object* Scene::FindRoot(const std::string& name) const {
    for (const auto& root : roots_)
        if (root->Name() == name && !root->IsDestroying()) return root.get();
    return nullptr;
}

} // namespace engine
