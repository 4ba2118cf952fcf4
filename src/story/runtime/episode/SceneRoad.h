#pragma once
#include <string>

// The story road into a scene (the target handed over, reachability checked, the loading scene
// loaded) belongs to the app shell's loader overlay, above the story; the way out of an episode
// reaches it through this interface (the shell's LoadingScene, document type "LoadingScene", is the
// one).
class SceneRoad {
public:
    static constexpr const char* DocumentType = "LoadingScene";

    virtual ~SceneRoad() = default;

    virtual void LoadScene(const std::string& scene, const std::string& scenePrefix) = 0;

    // The way out of an episode: music and ambience stop and the story menu loads by the story road,
    // through a loader overlay made from `loaderTemplate` (a bare loader of the registered document
    // type when it cannot be made: the way back must not depend on a template). `who` names the
    // caller in the log.
    static void BackToMenu(const std::string& loaderTemplate, const std::string& scenePrefix, const std::string& who);
};
