#pragma once
#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Routine.h"

// Brings the database client back online after a lost connection: every reported failure starts
// a routine that asks the client to go online every 15 seconds of game time until the connection
// is back or the attempt counter passes its limit. Survives scene changes; shows nothing itself.
class UserDisconnectUI : public engine::Component {
public:
    bool isAppPaused = false;

    engine::Routine TryGoOnline();
    void Exit();

protected:
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnDestroyed() override;

private:
    Subscription connectionChange_, reconnectFailed_, reconnectSucceded_;
};
