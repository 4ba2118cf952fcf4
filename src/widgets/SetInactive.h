#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

// Hides one object when asked (bound to a button or a scene event).
class SetInactive : public engine::Component {
public:
    engine::Handle<engine::Object> go;

    void SetObjInactive() {
        if (auto* o = go.Get()) o->Activate(false);
    }
};
