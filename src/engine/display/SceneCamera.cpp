/*
 * Reads and writes a camera's transform through its object's placement, and finds the camera in
 * use by searching the host afresh on each call. The getters leave an object without a placement
 * as it is; the setters add one.
 */
#include "engine/display/SceneCamera.h"

#include "engine/Host.h"
#include "engine/display/Placement.h"

namespace engine {

Vector3 SceneCamera::Position() const { return Placement::WorldPositionOf(GetObject()); }
void SceneCamera::SetPosition(Vector3 position) { Placement::Of(GetObject()).SetWorldPosition(position); }
Vector3 SceneCamera::Rotation() const { return Placement::WorldRotationOf(GetObject()); }
void SceneCamera::SetRotation(Vector3 rotation) { Placement::Of(GetObject()).SetWorldRotation(rotation); }

SceneCamera* SceneCamera::Main() {
    auto* host = Host::TryCurrent();
    if (!host) return nullptr;
    for (auto* camera : host->FindAll<SceneCamera>())
        if (camera->IsActiveAndEnabled() && camera->GetObject().Tag() == MainTag) return camera;
    return nullptr;
}

SceneCamera* SceneCamera::MainOrFirst() {
    // The tagged search must finish first, so a main camera wins even when an untagged one comes
    // earlier in the list.
    if (auto* main = Main()) return main;
    auto* host = Host::TryCurrent();
    if (!host) return nullptr;
    for (auto* camera : host->FindAll<SceneCamera>())
        if (camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

} // namespace engine
