#pragma once
#include "engine/Component.h"

// A save button's component; saving happens elsewhere, so its operation does nothing.
class UISaveGame : public engine::Component {
public:
    void SaveGame() {}
};
