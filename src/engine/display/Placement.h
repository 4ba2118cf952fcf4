#pragma once
#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

class Object;

// Where a scene object (a background, a camera, a view, a picture) sits: its position, rotation and
// scale relative to its parent's placement. An object without a placement counts as sitting at the
// origin unturned at scale 1, so world values pass through it unchanged.
//
// The model is 2D: rotations are Euler angles in degrees, and only the angle about the viewing axis
// (z) turns the positions of children; the other two are carried for pictures that spin on
// themselves and add up along the parents.
class Placement : public Component {
public:
    Vector3 localPosition;
    Vector3 localRotation;
    Vector3 localScale = Vector3::One();

    // The placement of an object, added when it has none.
    static Placement& Of(Object& object);

    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 position);
    Vector3 WorldRotation() const;
    void SetWorldRotation(Vector3 rotation);
    Vector3 WorldScale() const;

    // World values of any object, through the placements on it and above it.
    static Vector3 WorldPositionOf(const Object& object);
    static Vector3 WorldRotationOf(const Object& object);
    static Vector3 WorldScaleOf(const Object& object);
};

} // namespace engine
