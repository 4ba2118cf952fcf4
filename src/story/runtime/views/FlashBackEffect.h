#pragma once
#include <vector>

#include "engine/Colour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/display/ColourGrade.h"
#include "engine/display/SceneCamera.h"
#include "engine/ui/UiCanvas.h"
#include "flowchart/Command.h"

namespace Quillon {

// Enters or leaves a flashback behind a covered screen: the listed canvases switch between overlay
// and camera drawing (so the camera's grade reaches them) and the camera's grade turns grey
// (ShowFlashBack) or back to colour. One command enters, a second one with ShowFlashBack false leaves.
class FlashBackEffect : public Command {
public:
    std::vector<engine::Handle<engine::UiCanvas>> Canvases;
    bool ShowFlashBack = true;
    float duration = 0.35f;
    bool isFadeWhenExit = false; // uncover when done; otherwise a later fade uncovers the screen
    engine::Colour fadeColor{0, 0, 0, 1};
    engine::Handle<engine::SceneCamera> targetCamera;
    engine::Handle<engine::ColourGrade> volume; // found on the camera when the command starts

    static constexpr float GreySaturation = -100;

    void OnEnter() override;
    Color GetButtonColor() const override { return {0.75f, 0.75f, 0.75f, 1}; }

private:
    void Flip();
    engine::Routine Refresh();
    void Finish();
};

} // namespace Quillon
