/*
 * Runs the start-up steps through replaceable hooks: a hook that is set does the whole step,
 * otherwise a built-in way is used, which for ads is just a log entry and for the rest goes to
 * content delivery.
 */
#include "player/StartupSeams.h"

#include "engine/ContentDelivery.h"
#include "engine/Host.h"
#include "engine/Log.h"

using engine::Log;

void StartupSeams::RunInitializeAds() {
    if (InitializeAds) InitializeAds();
    else Log::Info("No rewarded-ads service is part of this build; start-up goes on without ads");
}

engine::Task<std::vector<std::string>> StartupSeams::RunUpdateCatalogues() {
    if (UpdateCatalogues) return UpdateCatalogues();
    return engine::ContentDelivery::Shared().UpdateCatalogues();
}

engine::Task<void> StartupSeams::RunLoadFirstScene(const std::string& scene) {
    if (LoadFirstScene) return LoadFirstScene(scene);
    // Without a hook, a loading screen found in the scene comes first; plain content delivery is
    // the last resort.
    if (auto* screen = engine::Host::Current().Find<FirstSceneLoader>(true)) return screen->LoadFirstScene(scene);
    engine::Log::Warning("The boot scene has no loading screen; the first scene loads without one");
    return engine::ContentDelivery::Shared().LoadScene(scene);
}

void StartupSeams::RunLoadSceneDirect(const std::string& scene) {
    // The task is discarded, so the caller does not learn when the load ends or whether it failed.
    if (LoadSceneDirect) LoadSceneDirect(scene);
    else (void)engine::ContentDelivery::Shared().LoadScene(scene);
}

void StartupSeams::RunReleaseVersionContent(const std::string& key) {
    if (ReleaseVersionContent) {
        ReleaseVersionContent(key);
        return;
    }
    auto& content = engine::ContentDelivery::Shared();
    content.Release(key);
    content.ClearCache();
}
