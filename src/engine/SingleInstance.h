#pragma once
#include "common/Global.h"
#include "engine/Handle.h"

#include <cstddef>

namespace engine {

// The one live instance of a game type, held weakly and emptied when the globals are reset. The
// game keeps two rules apart: the first one wins (a later one yields: Claim is false) or the
// latest one wins (Take); each class keeps its own.
//
// Story steps read some of these on every command, so the pointer is kept beside the handle and
// read while the handle says its object lives, without locking it. Every change goes through the
// assignments below; a reset or Reset empties the handle, which hides the pointer.
template <class T>
class SingleInstance : public common::Global<Handle<T>> {
public:
    SingleInstance& operator=(const Handle<T>& held) {
        Handle<T>::operator=(held);
        held_ = Handle<T>::Get();
        return *this;
    }
    // `= {}` and `= nullptr` let go; preferred over building an empty handle for it.
    SingleInstance& operator=(std::nullptr_t) {
        this->Reset();
        return *this;
    }

    T* Get() const { return this->Empty() ? nullptr : held_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    bool Claim(T& self) {
        if (const T* held = Get(); held && held != &self) return false;
        *this = self.template GetHandle<T>();
        return true;
    }
    void Take(T& self) { *this = self.template GetHandle<T>(); }
    // Lets go only when `self` is the one held.
    void Release(const T& self) {
        if (Get() == &self) this->Reset();
    }

private:
    T* held_ = nullptr;
};

} // namespace engine
