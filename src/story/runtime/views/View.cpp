/*
 * Reads a view's world placement and builds its name for saves.
 */
#include "story/runtime/views/View.h"

#include "engine/Object.h"
#include "engine/display/Placement.h"

namespace Quillon {

engine::Vector3 View::Position() const { return engine::Placement::WorldPositionOf(GetObject()); }

engine::Vector3 View::Rotation() const { return engine::Placement::WorldRotationOf(GetObject()); }

std::string View::SavedName() const {
    // A view GG below Park gives "Park.GG"; without a parent it is ".GG".
    const engine::Object* parent = GetObject().Parent();
    return (parent ? parent->Name() : std::string()) + "." + GetObject().Name();
}

} // namespace Quillon
