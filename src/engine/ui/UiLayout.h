#pragma once
#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/ui/UiAlignment.h"

namespace engine {

// How an element arranges its children: in a row, a column or a grid. Kept as data: the front end
// that draws the interface applies it.
class UiLayout : public Component {
public:
    enum class Kind { Horizontal, Vertical, Grid };
    using Alignment = UiAlignment;
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Kind kind = Kind::Vertical;
    Alignment childAlignment = Alignment::UpperLeft;
    Padding padding;
    float spacing = 0;          // row and column layouts
    Vector2 cellSize{100, 100}; // grids
    Vector2 cellSpacing;        // grids
    int constraintCount = 0;    // grids: fixed columns (0: as many as fit)
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool expandChildWidth = false;
    bool expandChildHeight = false;
    bool reverseOrder = false;
};

} // namespace engine
