#pragma once
#include "common/Global.h"
#include <functional>
#include <string>
#include <vector>

#include "engine/Task.h"

// The boot scene's loading screen as start-up sees it. The screen belongs to the app shell, above
// start-up, so start-up finds it by this interface (the shell's LoadingScreen is one).
class FirstSceneLoader {
public:
    virtual ~FirstSceneLoader() = default;
    // Loads the scene with no story and no pictures.
    virtual engine::Task<void> LoadFirstScene(const std::string& scene) = 0;
};

// The start-up steps that other parts of the game own: the ads service, the content catalogues and
// the loading screen. Each is a slot the owning part (or the app, or a test) fills at start-up; an
// empty slot takes the plain default named beside it, so start-up runs in a build or a test that
// lacks the part.
struct StartupSeams {
    // Creates, initialises and registers the rewarded-ads service. Default: logs that there is none.
    static inline common::Hook<void()> InitializeAds;
    // Brings the content catalogues up to date; gives the names of those it updated.
    // Default: the content delivery's catalogue update.
    static inline common::Hook<engine::Task<std::vector<std::string>>()> UpdateCatalogues;
    // Loads the first scene through the loading screen. Default: the boot scene's loading screen (the
    // content delivery's scene load when it has none).
    static inline common::Hook<engine::Task<void>(const std::string& scene)> LoadFirstScene;
    // Loads a scene at once, replacing the open ones (the way back to the menu after a failure).
    // Default: the content delivery's scene load; a scene that does not load keeps the open ones and
    // shows "PreventiveWork".
    static inline common::Hook<void(const std::string& scene)> LoadSceneDirect;
    // Releases the loaded version-checker content and clears its cached download.
    // Default: the content delivery's release and cache clear.
    static inline common::Hook<void(const std::string& key)> ReleaseVersionContent;

    static void RunInitializeAds();
    static engine::Task<std::vector<std::string>> RunUpdateCatalogues();
    static engine::Task<void> RunLoadFirstScene(const std::string& scene);
    static void RunLoadSceneDirect(const std::string& scene);
    // "PreventiveWork" whose OK takes the player back to the story menu: the way out of a story that
    // cannot go on.
    static void ShowPreventiveWorkToMenu();
    static void RunReleaseVersionContent(const std::string& key);
};
