#pragma once
#include <algorithm>

#include "engine/Component.h"

namespace engine {

// The colour grading a camera's picture goes through after it is drawn. Saturation runs from -100
// (grey) through 0 (as drawn) to 100 (doubled); a renderer applies it, the model only holds it.
class ColourGrade : public Component {
public:
    static constexpr float MinSaturation = -100;
    static constexpr float MaxSaturation = 100;

    float Saturation() const { return saturation_; }
    void SetSaturation(float value) { saturation_ = std::clamp(value, MinSaturation, MaxSaturation); }
    bool IsGrey() const { return saturation_ <= MinSaturation; }

private:
    float saturation_ = 0;
};

} // namespace engine
