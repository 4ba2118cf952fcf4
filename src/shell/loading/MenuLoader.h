#pragma once
#include "engine/Component.h"

// The older "menu" scene's loading view: loads "menu" on the loading screen beside it, with no story
// and no pictures.
class MenuLoader : public engine::Component {
protected:
    void OnWake() override;
};
