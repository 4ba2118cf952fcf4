#pragma once
#include <algorithm>

#include "engine/Component.h"

namespace engine {

class Object;

// Settings shared by an element and everything below it: an alpha that multiplies theirs, whether
// they may be used, and whether they take pointer input at all.
class UiGroup : public Component {
public:
    bool interactable = true;
    bool blocksInput = true;
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

    // Whether the groups on `object` and above let its elements be used.
    static bool AllowsUse(const Object& object);
    // The product of the alphas of the groups on `object` and above.
    static float EffectiveAlpha(const Object& object);

private:
    float alpha_ = 1;
};

} // namespace engine
