#pragma once
#include <string>

#include "engine/Colour.h"
#include "engine/Handle.h"
#include "engine/display/SceneCamera.h"
#include "flowchart/Command.h"
#include "story/runtime/views/BackgroungManager.h"
#include "story/runtime/views/View.h"

namespace Quillon {

enum class BackgroundAnim { None = 0, Fade = 1 };

// Shows a background and frames it with a view: with Fade the screen is covered, switched and
// uncovered (each half `duration`), with None it switches in the same frame. The save records the
// background and the view; a cutscene background unlocks its gallery keys.
class SetBackground : public Command {
public:
    std::string background;
    BackgroundAnim BackgroundAnim = BackgroundAnim::Fade;
    engine::Handle<BackgroungManager> script; // found when the command starts if not set
    float duration = 0.35f;
    engine::Colour fadeColor{0, 0, 0, 1};
    engine::Handle<View> targetView;
    bool IsCutscene = false;
    engine::Handle<engine::SceneCamera> targetCamera; // the main camera, or the scene's first one

    void OnEnter() override;
    std::string GetSummary() const override { return background; }
    Color GetButtonColor() const override { return {0.6f, 0.85f, 0.6f, 1}; }

    // Adds the background's gallery keys to the story record (nothing is saved here).
    void UnlockCutscene() const;

private:
    // Shows the background, records the view and puts the camera on it; logs what is missing.
    void Switch();
};

} // namespace Quillon
