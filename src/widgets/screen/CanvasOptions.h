#pragma once
#include "engine/Component.h"

enum class CanvasOptionsMode { DIVIDE = 0, MULTIPLY = 1 };

// Sets its canvas's scale factor from the screen height when it starts: height/1000 halved (DIVIDE)
// or doubled (MULTIPLY).
class CanvasOptions : public engine::Component {
public:
    CanvasOptionsMode optionsMode = CanvasOptionsMode::DIVIDE;

protected:
    void OnStart() override;
};
