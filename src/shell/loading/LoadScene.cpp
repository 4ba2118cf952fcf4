/*
 * Leaves the current scene in one of two ways: through an overlay made from a template, which is
 * handed the target scene and the story's prefix, or straight through the host by build index.
 */
#include "shell/loading/LoadScene.h"

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "shell/loading/LoadingScene.h"
#include "shell/loading/LoadingScreen.h"
#include "story/assets/current/Story.h"
#include "story/runtime/audio/MusicManager.h"
#include "story/runtime/commands/BuildOrder.h"

using engine::Log;

void LoadScene::Load() {
    Story::Instance();
    Quillon::MusicManager::StopMusicAndAmbiance();
    auto* overlay = engine::Templates::TryInstantiate(loadingScreenGO);
    // A template that cannot be made and one without the component both end in the error below,
    // with the music already stopped.
    auto* scene = overlay ? overlay->FindInChildren<LoadingScene>(true) : nullptr;
    if (!scene) {
        Log::Error("LoadScene: the loader overlay " + loadingScreenGO + " has no scene-change component");
        return;
    }
    Log::Info("screen.LoadScene(sceneName, StoryName, 0);");
    scene->LoadScene(sceneName, StoryName);
}

void LoadScene::LoadLevel(int level) {
    // An index that has no name in the build order loads nothing.
    if (const auto scene = BuildSceneName(level)) engine::Host::Current().LoadScene(*scene);
}

std::optional<std::string> LoadScene::BuildSceneName(int level) { return BuildOrder::SceneName(level); }
