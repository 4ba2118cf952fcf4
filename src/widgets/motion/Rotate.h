#pragma once
#include "engine/Component.h"
#include "engine/Vector.h"

// Spins its object about the vertical axis at 100 degrees a second of scaled time.
class Rotate : public engine::Component {
public:
    static constexpr float DegreesPerSecond = 100;
    engine::Vector3 angle; // the Euler angles, kept from the object when it starts

protected:
    void OnStart() override;
    void OnUpdate() override;
};
