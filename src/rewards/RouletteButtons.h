#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

class Player;

namespace WheelOfFortune {

// The wheel-of-fortune buttons. There is no wheel to spin: they take their parts and do nothing more.
class BaseRouletteButton : public engine::Component {
public:
    Player* player = nullptr;
    engine::Handle<engine::UiButton> button;
    engine::Handle<engine::UiText> buttonText;

    // Interactable with its picture white at full alpha; not interactable at half alpha.
    void EnableButton();
    void DisableButton();

protected:
    // Takes the player, the button on its object and the text of its first child.
    virtual void StartStep();
    virtual void FrameStep() {}

    void OnStart() override { StartStep(); }
    void OnUpdate() override { FrameStep(); }
};

class FreeSpinButton : public BaseRouletteButton {
public:
    std::string freeSpinText = "КРУТИТЬ БЕСПЛАТНО";

protected:
    void FrameStep() override {}
};

class TurnButton : public BaseRouletteButton {
protected:
    void FrameStep() override {}
};

class AdSpinButton : public BaseRouletteButton {
protected:
    void FrameStep() override {}
};

} // namespace WheelOfFortune
