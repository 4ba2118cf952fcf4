#pragma once
#include "common/Global.h"
#include "engine/Handle.h"

namespace engine {

// The one live instance of a game type, held weakly and emptied when the globals are reset. The
// game keeps two rules apart: the first one wins (a later one yields: Claim is false) or the
// latest one wins (Take); each class keeps its own.
template <class T>
class SingleInstance : public common::Global<Handle<T>> {
public:
    using common::Global<Handle<T>>::operator=;

    bool Claim(T& self) {
        if (const T* held = this->Get(); held && held != &self) return false;
        *this = self.template GetHandle<T>();
        return true;
    }
    void Take(T& self) { *this = self.template GetHandle<T>(); }
    // Lets go only when `self` is the one held.
    void Release(const T& self) {
        if (this->Get() == &self) this->Reset();
    }
};

} // namespace engine
