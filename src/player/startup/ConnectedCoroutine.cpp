/*
 * Drives the boot object from the reachability test to the identity step. Connected starts the
 * probe, whose answer reaches OnReachability; that either goes on to Initialize or shows a dialog
 * whose Retry button runs Connected again. CheckVersion is a separate way in, which can also lead
 * to Initialize or to a dialog that quits. The callbacks hold a handle to the driver and do
 * nothing once it is gone.
 */
#include "player/startup/ConnectedCoroutine.h"

#include "common/Service.h"
#include "dialogs/ModalManager.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "player/startup/AppUpdate.h"
#include "player/startup/CloudAuth.h"
#include "player/startup/ConnectivityManager.h"
#include "player/startup/StartupSeams.h"
#include "player/startup/VersionChecker.h"
#include "services/device/Device.h"

using engine::Log;
using Halden::UI::Modal::ModalButton;
using Halden::UI::Modal::ModalManager;

::CloudAuth* ConnectedCoroutine::CloudAuth() const { return GetObject().Get<::CloudAuth>(); }
::AppUpdate* ConnectedCoroutine::AppUpdate() const { return GetObject().Get<::AppUpdate>(); }

void ConnectedCoroutine::OnWake() { engine::Host::Current().SetTargetFrameRate(60); }

void ConnectedCoroutine::OnStart() { Connected(); }

void ConnectedCoroutine::Connected() {
    auto* probe = Corvane::Utilities::ConnectivityManager::Instance.Get();
    if (!probe) {
        Log::Error("No reachability probe is running; the network counts as unreachable");
        OnReachability(false);
        return;
    }
    auto self = GetHandle<ConnectedCoroutine>();
    StartRoutine(probe->TestConnection([self](bool reachable) {
        if (auto* driver = self.Get()) driver->OnReachability(reachable);
    }));
}

void ConnectedCoroutine::OnReachability(bool reachable) {
    // Scaled time stands still while the network is unreachable; a reachable answer after a retry
    // sets the scale back to 1 before Initialize runs.
    engine::Host::Current().SetTimeScale(reachable ? 1 : 0);
    if (reachable) {
        Initialize();
        return;
    }
    auto self = GetHandle<ConnectedCoroutine>();
    ModalManager::Show("Internet",
                       {ModalButton("Retry",
                                    [self] {
                                        if (auto* driver = self.Get()) driver->Connected();
                                    })},
                       true);
}

void ConnectedCoroutine::Initialize() {
    StartupSeams::RunInitializeAds();
    if (auto* auth = CloudAuth()) auth->StartAuth();
    else Log::Error("The boot object has no CloudAuth; start-up stops here");
}

void ConnectedCoroutine::Exit() {
    if (auto device = Service<services::Device>::Get()) device->Quit();
}

void ConnectedCoroutine::CheckVersion(const VersionChecker* loaded) {
    auto self = GetHandle<ConnectedCoroutine>();
    auto exit = [self] {
        if (auto* driver = self.Get()) driver->Exit();
    };
    // A null checker is handled apart from a failed check: it gets its own dialog and returns
    // before the release at the end.
    if (!loaded) {
        ModalManager::Show("PreventiveWork", {ModalButton("OK", exit)}, true);
        return;
    }
    if (loaded->Check()) Initialize();
    else ModalManager::Show("Update", {ModalButton("Exit", exit)}, true);
    // Runs for both outcomes of the check, and comes after the last use of loaded.
    StartupSeams::RunReleaseVersionContent(VersionCheckerKey);
}
