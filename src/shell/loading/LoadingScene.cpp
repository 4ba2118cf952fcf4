#include "shell/loading/LoadingScene.h"

#include "player/startup/StartupSeams.h"

#include "dialogs/ModalManager.h"
#include "engine/ContentDelivery.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "player/CoverSave.h"
#include "player/startup/ConnectivityManager.h"

using engine::Log;
using Halden::UI::Modal::ModalButton;
using Halden::UI::Modal::ModalManager;

engine::Object* LoadingScene::loader() const {
    const auto& children = GetObject().Children();
    return children.empty() ? nullptr : children.front().get();
}

void LoadingScene::ShowSpinner(bool on) const {
    if (auto* spinner = loader()) spinner->Activate(on);
}

void LoadingScene::LoadScene(const std::string& newscene, const std::string& newcover) {
    CoverSave::Scene = newscene;
    CoverSave::Cover = newcover;
    Log::Info("newcover = " + newcover);
    ShowSpinner(true);
    Connected();
}

void LoadingScene::LoadScene(const std::string& newscene) {
    ShowSpinner(true);
    StartupSeams::RunLoadSceneDirect(newscene); // the one direct road, shared with start-up's way back
}

void LoadingScene::Connected() {
    auto self = GetHandle<LoadingScene>();
    auto* probe = Corvane::Utilities::ConnectivityManager::Instance.Get();
    if (!probe) {
        Log::Error("No reachability probe is running; the network counts as unreachable");
        OnReachability(false);
        return;
    }
    StartRoutine(probe->TestConnection([self](bool reachable) {
        if (auto* scene = self.Get()) scene->OnReachability(reachable);
    }));
}

void LoadingScene::OnReachability(bool reachable) {
    engine::Host::Current().SetTimeScale(reachable ? 1 : 0);
    auto self = GetHandle<LoadingScene>();
    if (!reachable) {
        ModalManager::Show("Internet",
                           {ModalButton("Retry",
                                        [self] {
                                            if (auto* scene = self.Get()) scene->Connected();
                                        })},
                           true);
        return;
    }
    // The open scenes are still there (the loading scene is built before they go): the player stays
    // in the menu, and one leaving a story takes the direct road to it instead.
    auto failed = [self] {
        ModalManager::Show("PreventiveWork",
                           {ModalButton("OK",
                                        [self] {
                                            if (auto* scene = self.Get()) scene->ShowSpinner(false);
                                            if (engine::Host::Current().ActiveSceneName() != MenuSceneName)
                                                StartupSeams::RunLoadSceneDirect(MenuSceneName);
                                        })},
                           true);
    };
    try {
        auto request = engine::ContentDelivery::Shared().LoadScene(LoadingSceneName);
        // A request that fails later is met the same way as one that throws, or the spinner would
        // turn for ever.
        (void)request.Then(engine::Host::Current().MainQueue(), [failed](const engine::Task<void>& done) {
            if (!done.IsCompleted()) {
                Log::Error("The loading scene could not be loaded: " + done.Error().message);
                failed();
            }
        });
    } catch (const std::exception& e) {
        Log::Error(e.what());
        failed();
    }
}

void LoadingScene::OnDisabled() { ShowSpinner(false); }
