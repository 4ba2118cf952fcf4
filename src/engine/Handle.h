#pragma once
#include <memory>

namespace engine {

// A weak reference to an object or component of a scene. It reads empty once the target has been
// destroyed, so state that outlives a frame never holds a dangling pointer.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(std::weak_ptr<T> target) : target_(std::move(target)) {}
    // The formatter cannot lay out a requires clause.
    // clang-format off
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : target_(other.Weak()) {}
    // clang-format on

    T* Get() const { return target_.lock().get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return !target_.expired(); }
    bool Empty() const { return target_.expired(); }
    void Reset() { target_.reset(); }

    const std::weak_ptr<T>& Weak() const { return target_; }

    friend bool operator==(const Handle& a, const Handle& b) {
        return !a.target_.owner_before(b.target_) && !b.target_.owner_before(a.target_);
    }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Empty(); }

private:
    std::weak_ptr<T> target_;
};

} // namespace engine
