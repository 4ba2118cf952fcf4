/*
 * Hands the scene change to the loader, with a callback that continues the block.
 */
#include "story/runtime/commands/LoadScene.h"

#include "story/runtime/commands/SceneLoader.h"

namespace Quillon {

void LoadScene::OnEnter() {
    // The callback holds a handle, not `this`, since the command may be gone when it runs.
    SceneLoader::LoadScene(_sceneName.Value(), loadingImage, [self = GetHandle<LoadScene>()] {
        if (auto* command = self.Get()) command->Continue();
    });
}

std::string LoadScene::GetSummary() const {
    const std::string name = _sceneName.Description();
    return name.empty() ? "Error: No scene name selected" : name;
}

} // namespace Quillon
