#pragma once
#include "engine/Component.h"

// Mends records whose first-login date lies after their free-spin date: when its scene starts,
// FirstLogin is moved back to NextFreeSpin (stored only; it travels with the next save).
class FirstLogin : public engine::Component {
protected:
    void OnStart() override;
};
