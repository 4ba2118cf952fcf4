#pragma once
#include "engine/Component.h"

namespace engine {

// Keeps an element at a width-to-height ratio (the picture's shape), fitted inside its parent. Kept
// as data for the front end.
class UiAspect : public Component {
public:
    float ratio = 1;
};

} // namespace engine
