#pragma once
#include "common/Event.h"
#include "engine/Component.h"

// On a button whose feature is not there yet: pressing it says so in the default dialog.
class InDevelopingPopUp : public engine::Component {
public:
    void ButtonClick();

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    Event<>::Token token_ = 0;
    bool wired_ = false;
};
