#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "shell/loading/LoadingScreen.h"

// The loading scene's start: picks the loading definition of the story being entered or left (by
// CoverSave::Cover) and its loading screen, and starts the load of CoverSave::Scene.
class Load : public engine::Component {
public:
    // The scene's default loading screen; its parent object stays inactive until it is used.
    engine::Handle<::LoadingScreen> LoadingScreen;

protected:
    void OnWake() override;
};
