#pragma once
#include <functional>
#include <type_traits>
#include <utility>

// Process-wide state that outlives a host (single instances, static events, hooks, flags, caches)
// is declared with the types below, so each piece registers its own reset where it is defined and
// Globals::ResetAll puts back every one of them, services included. A new static cannot be left out.
namespace common {

class Globals {
public:
    // Puts every registered piece back to its first value and empties every service slot.
    static void ResetAll();

    // `owner` names the registration so that a piece that dies first can take it back.
    static void Register(const void* owner, std::function<void()> reset);
    static void Unregister(const void* owner);
};

// Registers a reset that a type cannot express as a first value (several members at once, a
// cache behind a function): `static common::OnReset reset{[] { ... }};` beside what it resets.
class OnReset {
public:
    explicit OnReset(std::function<void()> reset) { Globals::Register(this, std::move(reset)); }
    OnReset(const OnReset&) = delete; // the registration names this object
    OnReset& operator=(const OnReset&) = delete;
    ~OnReset() { Globals::Unregister(this); }
};

namespace detail {

template <class T>
concept Clearable = requires(T& value) {
    value.Clear();
};

// Class values: the global is the value, so its members are used directly.
template <class T>
class GlobalValue : public T {
public:
    template <class... Args>
    explicit GlobalValue(Args&&... initial) : T(initial...) {
        if constexpr (Clearable<T>) {
            Globals::Register(this, [this] { static_cast<T&>(*this).Clear(); });
        } else {
            Globals::Register(this,
                              [this, first = T(std::forward<Args>(initial)...)] { static_cast<T&>(*this) = first; });
        }
    }
    GlobalValue(const GlobalValue&) = delete; // the registration names this object
    GlobalValue& operator=(const GlobalValue&) = delete;
    ~GlobalValue() { Globals::Unregister(this); }
    using T::operator=;
};

// Scalars: a box that reads and assigns like the value.
template <class T>
class GlobalScalar {
public:
    GlobalScalar(T initial = T{}) : value_(initial) { // NOLINT: implicit, so it reads as a plain static
        Globals::Register(this, [this, initial] { value_ = initial; });
    }
    GlobalScalar(const GlobalScalar&) = delete; // the registration names this object
    GlobalScalar& operator=(const GlobalScalar&) = delete;
    ~GlobalScalar() { Globals::Unregister(this); }

    GlobalScalar& operator=(T value) {
        value_ = value;
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }

private:
    T value_;
};

} // namespace detail

// A process-wide value reset to what it was constructed with (an event is cleared instead).
template <class T>
using Global = std::conditional_t<std::is_class_v<T>, detail::GlobalValue<T>, detail::GlobalScalar<T>>;

// A process-wide hook: empty until the game binds it, and empty again after a reset.
template <class Signature>
using Hook = Global<std::function<Signature>>;

} // namespace common
