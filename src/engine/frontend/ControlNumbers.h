#pragma once
#include <cstdint>
#include <map>
#include <utility>

#include "engine/frontend/View.h"

namespace engine {

// Keeps the numbers a player types steady from one view to the next. A control keeps the number it
// was first given for as long as it stays on screen, also while it cannot be used or a dialog covers
// it (it shows no number then, and takes its own back afterwards); a control that comes anew takes
// the lowest number no control on screen holds, in the order the reader numbered them. While a dialog
// or panel covers the screen, its new controls take the lowest numbers it does not show itself, so its
// numbers do not depend on what is held beneath it. A number is free again once its control is gone
// from the screen. Each link of a text is a control of its own.
class ControlNumbers {
public:
    using Key = std::pair<std::uint64_t, int>; // object, link place (-1 for other controls)

    // Renumbers the view's usable controls; what the reader left unnumbered stays so.
    void Apply(View& view);
    void Reset() { held_.clear(); }

private:
    std::map<Key, int> held_; // control -> its number
};

} // namespace engine
