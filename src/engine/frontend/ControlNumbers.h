#pragma once
#include <cstdint>
#include <map>

#include "engine/frontend/View.h"

namespace engine {

// Keeps the numbers a player types steady from one view to the next. A control keeps the number it
// was first given for as long as it stays on screen, also while it cannot be used or a dialog covers
// it (it shows no number then, and takes its own back afterwards); a control that comes anew takes
// the lowest number no control on screen holds, in the order the reader numbered them. A number is
// free again once its control is gone from the screen.
class ControlNumbers {
public:
    // Renumbers the view's usable controls; what the reader left unnumbered stays so.
    void Apply(View& view);
    void Reset() { held_.clear(); }

private:
    std::map<std::uint64_t, int> held_; // control object -> its number
};

} // namespace engine
