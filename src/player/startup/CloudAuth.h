#pragma once
#include "common/Global.h"
#include <string>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/UiText.h"
#include "player/Player.h"

// The start-up identity step and the first scene load. The identity is the user already signed in
// to the sign-in service, else the device's own id; no sign-in is asked for here (that happens on
// the account screen). Once the cloud service has loaded or created that user's record, the load
// step adopts it, brings the content catalogues up to date and loads the first scene.
class CloudAuth : public engine::Component {
public:
    engine::Handle<Player> player;
    static inline common::Global<bool> isAnonymous = false; // of the signed-in user found at start-up
    std::string sceneToLoad = "menuNew";
    engine::Handle<engine::UiText> text;    // status line
    engine::Handle<engine::UiText> textUID; // "UID: " + the user id

    void StartAuth();
    void OnCheckSucceded();
    // Runs once, for the first record loaded: a later load (after a log out) does not run it again.
    void LoadGame();

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Routine LoadingSteps();
    void SetText(const engine::Handle<engine::UiText>& target, const std::string& value);
    void StopListening();

    Subscription userDataLoaded_;
};
