/*
 * Keeps its own copy of the angles and writes all of them back each update, so rotation set
 * elsewhere after the start is overwritten.
 */
#include "widgets/motion/Rotate.h"

#include "engine/Host.h"
#include "engine/Object.h"
#include "engine/display/Placement.h"

void Rotate::OnStart() { angle = engine::Placement::Of(GetObject()).localRotation; }

void Rotate::OnUpdate() {
    angle.y += static_cast<float>(engine::Host::Current().DeltaTime()) * DegreesPerSecond;
    engine::Placement::Of(GetObject()).localRotation = angle;
}
