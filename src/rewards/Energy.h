#pragma once
#include "engine/Component.h"

// Takes the energy handed over between scenes (CoverSave::Coint) when its scene starts. Nothing sets
// that amount, so in practice this only saves the record once.
class Energy : public engine::Component {
protected:
    void OnStart() override;
};
