#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SideRecord.h"

namespace engine {

class Object;
class Host;
class HookList;

// The hooks the host calls on a component many times over; it keeps a list per hook of only the
// components whose type overrides it, so a component without them costs nothing per frame.
enum class Hook : std::uint8_t { FixedTick, Update, LateUpdate, Focus, Pause };
inline constexpr std::size_t kHookCount = 5;
using HookSet = std::uint8_t; // one bit per Hook
constexpr HookSet HookBit(Hook hook) { return static_cast<HookSet>(1u << static_cast<unsigned>(hook)); }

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
    friend class HookList;

    // Which of the listed hooks T overrides. A hook T inherits, named through T, is Component's own
    // member; an override is another (or one this class may not name, which counts as well).
    template <class T>
    static constexpr HookSet HooksOf() {
        using Plain = void (Component::*)();
        using Flag = void (Component::*)(bool);
        HookSet set = 0;
        if (!requires { requires std::is_same_v<decltype(&T::OnFixedTick), Plain>; }) set |= HookBit(Hook::FixedTick);
        if (!requires { requires std::is_same_v<decltype(&T::OnUpdate), Plain>; }) set |= HookBit(Hook::Update);
        if (!requires { requires std::is_same_v<decltype(&T::OnLateUpdate), Plain>; }) set |= HookBit(Hook::LateUpdate);
        if (!requires { requires std::is_same_v<decltype(&T::OnFocus), Flag>; }) set |= HookBit(Hook::Focus);
        if (!requires { requires std::is_same_v<decltype(&T::OnPause), Flag>; }) set |= HookBit(Hook::Pause);
        return set;
    }
    // Whether T overrides OnStart: one that does not, and has no per-frame hook, has nothing to wait
    // for a start, so it is not queued (a long scene of commands would queue every one of them).
    template <class T>
    static constexpr bool StartsOf() {
        return !requires { requires std::is_same_v<decltype(&T::OnStart), void (Component::*)()>; };
    }

    void SyncState(); // fire the hooks that the object's current activity calls for, then list it
    void SyncLifecycle();
    void SyncHooks();
    void RunDestroy();
    void StopOwnRoutines();
    // In play for a hook list: active in the hierarchy and, for the per-frame hooks, started with no
    // destroy pending. Due: in play and enabled, checked at each turn.
    bool InPlayFor(bool afterStart) const;
    bool DueFor(bool afterStart) const { return enabled_ && InPlayFor(afterStart); }

    // Its index in each hook list, or -1; made only for a type with hooks (most have none).
    struct HookSlots {
        std::array<std::int32_t, kHookCount> at{-1, -1, -1, -1, -1};
    };

    Object* owner_ = nullptr;
    std::uint64_t order_ = 0; // its place among its object's components
    SideRecord<HookSlots> hookSlots_;
    HookSet hooks_ = 0;
    bool enabled_ = true;
    bool woke_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnabled was called and OnDisabled not yet
    bool destroying_ = false;
    bool destroyed_ = false;
    // Two bits in one byte: a scene holds a component per story command, so a byte more each is
    // megabytes in a long episode.
    bool ownStart_ : 1 = true; // overrides OnStart
    // Most components never run a routine; they skip the host's walk of every routine when they stop.
    bool ranRoutine_ : 1 = false;
};

} // namespace engine
