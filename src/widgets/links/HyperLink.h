#pragma once
#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Vector.h"

// Makes the "<link=address>" regions of the rich text on its object open their address when
// clicked, or pressed by a front end that has no pointer.
class HyperLink : public engine::Component {
public:
    // A click at `point` in the text's own space (from its top-left corner, y downwards); true when
    // a link was under it and opened.
    bool OnPointerClick(engine::Vector2 point);

protected:
    void OnWake() override;

private:
    Subscription pressed_;
};
