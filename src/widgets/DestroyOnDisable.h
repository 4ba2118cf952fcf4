#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

// Its object goes as soon as it is disabled or deactivated.
class DestroyOnDisable : public engine::Component {
protected:
    void OnDisabled() override {
        if (!IsDestroying() && !GetObject().IsDestroying()) GetObject().Destroy();
    }
};
