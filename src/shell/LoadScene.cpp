/*
 * Offers two ways into a scene: Load goes through an overlay made from a template, whose
 * LoadingScene takes over, while LoadLevel turns a build index into a name and loads it at once.
 * Failures are logged and leave the current scene in place.
 */
#include "shell/LoadScene.h"

#include <fstream>

#include "engine/AssetStore.h"
#include "engine/Host.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "shell/LoadingScene.h"
#include "shell/LoadingScreen.h"
#include "story/assets/Story.h"
#include "story/runtime/audio/MusicManager.h"

using engine::Log;

void LoadScene::Load() {
    Story::Instance();
    Quillon::MusicManager::StopMusicAndAmbiance();
    auto* overlay = engine::Templates::TryInstantiate(loadingScreenGO);
    auto* scene = overlay ? overlay->FindInChildren<LoadingScene>(true) : nullptr;
    if (!scene) {
        Log::Error("LoadScene: the loader overlay " + loadingScreenGO + " has no scene-change component");
        return;
    }
    Log::Info("screen.LoadScene(sceneName, StoryName, 0);");
    scene->LoadScene(sceneName, StoryName);
}

void LoadScene::LoadLevel(int level) {
    if (const auto scene = BuildSceneName(level)) engine::Host::Current().LoadScene(*scene);
}

std::optional<std::string> LoadScene::BuildSceneName(int level) {
    std::vector<std::string> scenes;
    // A build list that is not found leaves the names empty, so the range test below rejects the
    // index whatever it is.
    if (const auto file = engine::AssetStore::Shared().Locate(BuildListKey)) {
        try {
            std::ifstream in(*file);
            scenes = engine::Json::parse(in).at("scenes").get<std::vector<std::string>>();
        } catch (const std::exception& e) {
            Log::Error("The build order " + file->string() + " cannot be read: " + e.what());
            return std::nullopt;
        }
    }
    // With three names the indexes 0 to 2 pass. Negative ones are refused before the cast to an
    // unsigned type.
    if (level < 0 || level >= static_cast<int>(scenes.size())) {
        Log::Error(Log::Format("No scene has the build index {0}", level));
        return std::nullopt;
    }
    return scenes[static_cast<std::size_t>(level)];
}
