/*
 * Holds a number fitted to a range and reports changes to it. Fit is the one gate for new values,
 * whether they come from SetRange, SetValue or SetValueWithoutNotify; only SetValue raises the
 * event.
 */
#pragma once
#include <algorithm>
#include <cmath>

#include "common/Event.h"
#include "engine/Component.h"

namespace engine {

// A value picked between a minimum and a maximum.
class UiSlider : public Component {
public:
    bool interactable = true;
    bool wholeNumbers = false;

    float Min() const { return min_; }
    float Max() const { return max_; }
    void SetRange(float min, float max) {
        // Bounds given in reverse are swapped, so (10, 0) becomes 0 to 10, which std::clamp in Fit
        // relies on.
        min_ = std::min(min, max);
        max_ = std::max(min, max);
        value_ = Fit(value_);
    }
    float Value() const { return value_; }
    // 0..1 of the way from the minimum to the maximum.
    float NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }
    void SetValue(float value) {
        const float fitted = Fit(value);
        // Compared after fitting: asking for 5 while at a maximum of 1 raises nothing.
        if (fitted == value_) return;
        value_ = fitted;
        valueChanged_.Raise(value_);
    }
    void SetValueWithoutNotify(float value) { value_ = Fit(value); }
    Event<float>& ValueChanged() { return valueChanged_; }

private:
    float Fit(float value) const {
        value = std::clamp(value, min_, max_);
        return wholeNumbers ? std::round(value) : value;
    }
    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    Event<float> valueChanged_;
};

} // namespace engine
