/*
 * Hands out one manager for the process, building it in the persistent scene when none exists. The
 * shared instance is claimed on wake, released on destruction and cleared by ResetStatics.
 */
#include "flowchart/QuillonManager.h"
#include "common/Global.h"

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace Quillon {

std::mutex& QuillonManager::Lock() {
    static std::mutex lock;
    return lock;
}

QuillonManager* QuillonManager::Instance() {
    if (applicationIsQuitting) {
        engine::Log::Warning(
            "QuillonManager.Instance() was called while application is quitting. Returning null instead.");
        return nullptr;
    }
    // Lookup and creation share one lock, so two callers cannot both create a manager. The mutex
    // is not recursive: nothing run under it may call Instance again.
    std::lock_guard guard(Lock());
    if (auto* existing = instance.Get()) return existing;
    engine::Host& host = engine::Host::Current();
    engine::Object& object = host.CreateObjectIn(host.PersistentScene(), "QuillonManager");
    QuillonManager& manager = object.Add<QuillonManager>();
    instance = manager.GetHandle<QuillonManager>();
    return &manager;
}

void QuillonManager::OnWake() {
    instance.Claim(*this); // the first one wins
}

void QuillonManager::OnDestroyed() { instance.Release(*this); }

namespace {
const common::OnReset resetQuillonManager{[] { QuillonManager::ResetStatics(); }};
} // namespace

void QuillonManager::ResetStatics() {
    std::lock_guard guard(Lock());
    instance.Reset();
    applicationIsQuitting = false;
}

} // namespace Quillon
