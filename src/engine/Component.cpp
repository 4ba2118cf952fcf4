/*
 * Turns changes in a component's activity into its hooks, in a fixed order: wake, enable, queue
 * for start, disable, destroy. Enable and SyncState compare the wanted state with the flags and
 * fire only the difference, after which the host's hook lists are updated. Destroy marks the
 * component and queues it, or runs RunDestroy at once in editing mode.
 */
#include "engine/Component.h"

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

const std::string& Component::Name() const { return owner_->Name(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->IsActive(); }

bool Component::InPlayFor(bool afterStart) const {
    return !destroyed_ && owner_ && owner_->IsActive() && (!afterStart || (started_ && !destroying_));
}

void Component::Enable(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) SyncState();
}

void Component::SyncState() {
    SyncLifecycle();
    SyncHooks(); // after the hooks above, which may have changed the state again
}

// Brings the hooks in line with the current state: wakes on first activity, then enables or disables.
void Component::SyncLifecycle() {
    if (destroyed_) return;
    const bool active = owner_->IsActive();
    if (active && !woke_) {
        woke_ = true;
        OnWake();
        if (destroyed_ || !owner_->IsActive()) return; // OnWake may deactivate or destroy
    }
    // enabled_ is read after OnWake, so a component that disables itself there never gets
    // OnEnabled.
    const bool shouldLive = active && enabled_;
    if (shouldLive && !live_) {
        // Set before the hook runs, so a nested Enable call from OnEnabled sees the new state and
        // does not fire it twice.
        live_ = true;
        OnEnabled();
        if (!started_) owner_->host_.QueueStart(*this);
    } else if (!shouldLive && live_) {
        live_ = false;
        StopOwnRoutines();
        OnDisabled();
    }
}

void Component::SyncHooks() {
    if (!hooks_ || destroyed_) return;
    owner_->host_.SyncHooks(*this);
}

void Component::Destroy() {
    if (destroying_ || destroyed_) return;
    destroying_ = true;
    SyncHooks();
    auto& host = owner_->host_;
    if (host.EditingMode()) RunDestroy();
    else host.QueueDestroy(shared_from_this());
}

void Component::RunDestroy() {
    if (destroyed_) return;
    // Leaving the owner's list must not free us mid-call.
    auto self = shared_from_this(); // leaving the owner's list must not free us mid-call
    destroying_ = true;
    if (live_) {
        live_ = false;
        StopOwnRoutines();
        OnDisabled();
    }
    // OnDisabled can still start a routine, since destroyed_ is not yet set; this second stop ends
    // it.
    StopOwnRoutines();
    destroyed_ = true;
    if (hooks_) owner_->host_.RemoveFromHooks(*this);
    if (woke_) OnDestroyed();
    // The owner is walking its component list, so erasing from it here would disturb that walk.
    if (owner_->sweepingComponents_) return;
    auto& list = owner_->components_;
    std::erase_if(list, [this](const std::shared_ptr<Component>& c) { return c.get() == this; });
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Warning(Log::Format("Routine not started: {0} is not active", Name()));
        return 0;
    }
    ranRoutine_ = true;
    return owner_->host_.StartRoutine(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) { owner_->host_.StopRoutine(id); }

void Component::StopAllRoutines() { StopOwnRoutines(); }

void Component::StopOwnRoutines() {
    if (ranRoutine_) owner_->host_.StopRoutinesOf(this);
}

} // namespace engine
