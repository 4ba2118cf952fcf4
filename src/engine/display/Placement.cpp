/*
 * Derives world placement by walking up the parent chain on each call, with nothing cached, so a
 * moved parent shows at once in its children. Rotations add up and scales multiply per axis, while
 * positions are built recursively from the root down. The world setters run the same maths
 * backwards and write only the local fields.
 */
#include "engine/display/Placement.h"

#include <cmath>
#include <numbers>

#include "engine/Object.h"

namespace engine {
namespace {

Vector3 Scaled(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Turns (x, y) by `degrees` about the viewing axis.
Vector3 Turned(Vector3 v, float degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c), v.z};
}

float Divided(float a, float b) { return b == 0 ? 0 : a / b; }

} // namespace

Placement& Placement::Of(Object& object) {
    if (auto* p = object.Get<Placement>()) return *p;
    return object.Add<Placement>();
}

Vector3 Placement::WorldPositionOf(const Object& object) {
    const Placement* own = object.Get<Placement>();
    const Vector3 local = own ? own->localPosition : Vector3{};
    if (!object.Parent()) return local;
    const Object& parent = *object.Parent();
    // Scale comes before turn. With a parent at (10, 0), scale 2, turned 90 degrees, local (1, 0)
    // becomes (2, 0), then (0, 2), then world (10, 2).
    return WorldPositionOf(parent) + Turned(Scaled(local, WorldScaleOf(parent)), WorldRotationOf(parent).z);
}

Vector3 Placement::WorldRotationOf(const Object& object) {
    Vector3 sum;
    for (const Object* o = &object; o; o = o->Parent())
        if (const auto* p = o->Get<Placement>()) sum = sum + p->localRotation;
    return sum;
}

Vector3 Placement::WorldScaleOf(const Object& object) {
    Vector3 product = Vector3::One();
    for (const Object* o = &object; o; o = o->Parent())
        if (const auto* p = o->Get<Placement>()) product = Scaled(product, p->localScale);
    return product;
}

Vector3 Placement::WorldPosition() const { return WorldPositionOf(GetObject()); }
Vector3 Placement::WorldRotation() const { return WorldRotationOf(GetObject()); }
Vector3 Placement::WorldScale() const { return WorldScaleOf(GetObject()); }

void Placement::SetWorldPosition(Vector3 position) {
    const Object* parent = GetObject().Parent();
    if (!parent) {
        localPosition = position;
        return;
    }
    // The inverse of WorldPositionOf: untranslate, unturn, unscale. A zero parent scale has no
    // inverse; that axis then sits at the parent's origin.
    const Vector3 offset = Turned(position - WorldPositionOf(*parent), -WorldRotationOf(*parent).z);
    const Vector3 scale = WorldScaleOf(*parent);
    // Undoing that example, world (10, 2) leaves offset (0, 2), turned back to (2, 0) and divided
    // to (1, 0).
    localPosition = {Divided(offset.x, scale.x), Divided(offset.y, scale.y), Divided(offset.z, scale.z)};
}

void Placement::SetWorldRotation(Vector3 rotation) {
    const Object* parent = GetObject().Parent();
    // Angles are plain sums and are not wrapped: 10 under a parent at 30 stores -20.
    localRotation = parent ? rotation - WorldRotationOf(*parent) : rotation;
}

} // namespace engine
