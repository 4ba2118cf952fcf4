#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/Handle.h"
#include "engine/Object.h"

namespace engine {

// What a tween acts on, held weakly: the tween stops, without touching it, once the target is gone.
// A component or object also counts as gone from the moment its destroy is asked for, because the
// actual teardown waits for the end of the frame. An empty target never expires.
class TweenTarget {
public:
    TweenTarget() = default;

    template <class T>
    TweenTarget(const Handle<T>& handle) : TweenTarget(std::weak_ptr<T>(handle.Weak())) {}

    // No allocation: a tween target is made for every kill or completion asked for.
    template <class T>
    TweenTarget(const std::weak_ptr<T>& weak) : weak_(weak), set_(true) {
        if constexpr (std::is_base_of_v<Component, T> || std::is_base_of_v<Object, T>) destroying_ = &Destroying<T>;
    }

    template <class T>
    TweenTarget(const std::shared_ptr<T>& shared) : TweenTarget(std::weak_ptr<T>(shared)) {}

    bool IsSet() const { return set_; }
    bool Expired() const { return set_ && (weak_.expired() || (destroying_ && destroying_(weak_))); }

    // Same target object (whatever handle type it came through).
    bool SameAs(const TweenTarget& other) const {
        return set_ && other.set_ && !weak_.owner_before(other.weak_) && !other.weak_.owner_before(weak_);
    }

private:
    using DestroyingCheck = bool (*)(const std::weak_ptr<const void>&);
    template <class T>
    static bool Destroying(const std::weak_ptr<const void>& weak) {
        auto target = std::static_pointer_cast<const T>(weak.lock());
        if constexpr (std::is_base_of_v<Component, T>)
            return !target || target->IsDestroying() || target->GetObject().IsDestroying();
        else return !target || target->IsDestroying();
    }

    std::weak_ptr<const void> weak_;
    DestroyingCheck destroying_ = nullptr;
    bool set_ = false;
};

} // namespace engine
