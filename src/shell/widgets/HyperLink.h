#pragma once
#include "engine/Component.h"
#include "engine/Vector.h"

// Makes the "<link=address>" regions of the rich text on its object open their address when
// clicked.
class HyperLink : public engine::Component {
public:
    // A click at `point` in the text's own space (from its top-left corner, y downwards); true when
    // a link was under it and opened.
    bool OnPointerClick(engine::Vector2 point);
};
