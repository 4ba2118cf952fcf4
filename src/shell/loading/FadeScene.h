#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "story/runtime/views/CameraManager.h"

// Opens its scene from black: black at once when it wakes, clear over a second when the scene starts.
class FadeScene : public engine::Component {
public:
    engine::Handle<Quillon::CameraManager> cameraManager;

protected:
    void OnWake() override;
    void OnStart() override;
};
