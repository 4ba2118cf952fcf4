#pragma once
#include "engine/ui/UiButton.h"
#include "story/scene/CharacterUI.h"

// The first demo episode dresses the hero before its last line. Takes the look on show, as a
// player who changes nothing would, and steps `step` (one frame) until the panel has closed and
// the story goes on (`framesAfter` more, for the white fade away and what follows the panel):
// false when no panel was waiting for a submit.
template <class Step>
bool SubmitShownLookPanel(Step&& step, int framesAfter = 60) {
    CharacterUI* panel = CharacterUI::instance.Get();
    if (!panel || !panel->IsShown() || panel->Submitted() || !panel->submitButton) return false;
    if (!panel->submitButton->Click()) return false;
    for (int frame = 0; frame < 600 && CharacterUI::instance && CharacterUI::instance->IsShown(); ++frame) step();
    for (int frame = 0; frame < framesAfter; ++frame) step();
    return true;
}
