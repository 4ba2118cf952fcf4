#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "story/runtime/views/View.h"

namespace Quillon {

// The camera framings a background offers: narrator lines, hero lines, secondary-character lines and
// the opening shot. START may be missing; the other three are expected on every background.
class BackgroundView : public engine::Component {
public:
    engine::Handle<View> AUTHOR;
    engine::Handle<View> GG;
    engine::Handle<View> NPC;
    engine::Handle<View> START;
};

} // namespace Quillon
