#pragma once
#include "engine/Component.h"
#include "widgets/ButtonWiring.h"

// Quits the app; the button on its object, when there is one, presses it.
class ApplicationQuit : public engine::Component {
public:
    void Quit();

protected:
    void OnStart() override;
    void OnDestroyed() override { wiring_.Disconnect(); }

private:
    ButtonWiring wiring_;
};
