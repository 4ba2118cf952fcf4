/*
 * Asks the loader for the active scene by name, then continues without a callback.
 */
#include "story/runtime/commands/ReloadScene.h"

#include "engine/Host.h"
#include "story/runtime/commands/SceneLoader.h"

namespace Quillon {

void ReloadScene::OnEnter() {
    SceneLoader::LoadScene(engine::Host::Current().ActiveSceneName(), loadingImage);
    Continue();
}

} // namespace Quillon
