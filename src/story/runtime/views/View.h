#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace Quillon {

// Marks a camera framing: where the camera stands is this object's placement (position and
// rotation), how much it shows is `viewSize` (the orthographic size). The aspect ratios are guides
// for authors only.
class View : public engine::Component {
public:
    float viewSize = 5; // the scene camera's own default size
    engine::Vector2 primaryAspectRatio{16, 9};
    engine::Vector2 secondaryAspectRatio{4, 3};

    engine::Vector3 Position() const;
    engine::Vector3 Rotation() const;

    // The name a save records the view by: parent object name + "." + view object name (an empty
    // parent name for a view without a parent). Views of different backgrounds share object names
    // ("GG", "NPC"), so the parent tells them apart.
    std::string SavedName() const;
};

} // namespace Quillon
