#pragma once
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {

class Object;
class Host;

// A piece of behaviour on an object (Component, Update Method). Its hooks fire in this order:
//   OnWake      once, when the object is first active in the hierarchy (also for a disabled component)
//   OnEnabled   each time it becomes active and enabled
//   OnStart     once, before its first fixed tick or update, if it is active and enabled then
//   OnFixedTick / OnUpdate / OnLateUpdate   every fixed step / frame while active, enabled and started
//   OnDisabled  each time it stops being active and enabled (its routines stop here)
//   OnDestroyed once, when it is destroyed (or its object, or its scene is unloaded), if it woke
//   OnFocus / OnPause   app focus and pause, while active and enabled
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete; // identity matters: a component lives once, in one object
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& GetObject() const { return *owner_; }
    const std::string& Name() const;

    bool IsEnabled() const { return enabled_; }
    void Enable(bool on);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    // Deferred to the end of the frame (immediate in editing mode).
    void Destroy();

    template <class T = Component>
    Handle<T> GetHandle() {
        return Handle<T>(std::weak_ptr<T>(std::static_pointer_cast<T>(shared_from_this())));
    }

    // Starts a routine owned by this component: it runs at once up to its first wait and stops when the
    // component is disabled or destroyed. A component that is not active and enabled starts nothing.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    virtual void OnWake() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnFixedTick() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}

private:
    friend class Object;
    friend class Host;

    void SyncState(); // fire the hooks that the object's current activity calls for
    void RunDestroy();

    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool woke_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnabled was called and OnDisabled not yet
    bool destroying_ = false;
    bool destroyed_ = false;
};

} // namespace engine
