/*
 * Runs start-up steps through replaceable hooks: a filled hook takes the whole call, and an empty
 * one leads to a default built on the log, the loading screen or the content delivery. Hooks are
 * read at each call, so one must be filled before its step runs. A direct scene load gives its
 * caller no task, so a routine on the host reports its failure.
 */
#include "player/startup/StartupSeams.h"

#include "dialogs/ModalManager.h"
#include "engine/ContentDelivery.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Routine.h"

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
    if (auto* screen = engine::Host::Current().Find<FirstSceneLoader>(true)) return screen->LoadFirstScene(scene);
    engine::Log::Warning("The boot scene has no loading screen; the first scene loads without one");
    return engine::ContentDelivery::Shared().LoadScene(scene);
}

namespace {

// A scene that is missing or does not build leaves the open ones in place: the player stays where
// they were and is told. Watched by a routine of the host, which goes with it.
engine::Routine ReportDirectFailure(std::string scene, engine::Task<void> load) {
    co_await engine::Until([load] { return load.IsDone(); });
    if (load.IsCompleted()) co_return;
    // A cancelled load has no error to read, so it gets a fixed text.
    Log::Error("Scene " + scene + " cannot be loaded: " +
               (load.IsFaulted() ? load.Error().message : std::string("the load was cancelled")));
    // The button has no action here, so a menu load that fails does not start itself again from
    // its own dialog.
    Halden::UI::Modal::ModalManager::Show("PreventiveWork", {Halden::UI::Modal::ModalButton("OK")}, true);
}

} // namespace

void StartupSeams::ShowPreventiveWorkToMenu() {
    Halden::UI::Modal::ModalManager::Show(
        "PreventiveWork", {Halden::UI::Modal::ModalButton("OK", [] { RunLoadSceneDirect("menuNew"); })}, true);
}

void StartupSeams::RunLoadSceneDirect(const std::string& scene) {
    if (LoadSceneDirect) {
        LoadSceneDirect(scene);
        return;
    }
    engine::Host::Current().StartRoutine(
        ReportDirectFailure(scene, engine::ContentDelivery::Shared().LoadScene(scene)));
}

// A filled hook replaces both default steps, the release and the cache clear.
void StartupSeams::RunReleaseVersionContent(const std::string& key) {
    if (ReleaseVersionContent) {
        ReleaseVersionContent(key);
        return;
    }
    auto& content = engine::ContentDelivery::Shared();
    content.Release(key);
    content.ClearCache();
}
