#pragma once
#include "engine/Component.h"

namespace engine {

// Makes an element as large as its content asks, per axis. Kept as data for the front end.
class UiFitter : public Component {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };

    Fit horizontal = Fit::Unconstrained;
    Fit vertical = Fit::Unconstrained;
};

} // namespace engine
