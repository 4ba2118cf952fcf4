#pragma once
#include "engine/Component.h"
#include "widgets/FadeoutMenu.h"

// Holds every self-hiding menu open while it is enabled (a panel above them that is in use).
class TopFadeOutTimer : public engine::Component {
protected:
    void OnEnabled() override { FadeoutMenu::_paused = true; }
    void OnDisabled() override { FadeoutMenu::_paused = false; }
};
