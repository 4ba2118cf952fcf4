#pragma once
#include "common/Event.h"

// The in-story look panel's redraw notice, kept apart from the panel because the portrait drawers
// listen to it: raised with true after the player submits a look, so a portrait on show redraws.
class CharacterUI {
public:
    static inline Event<bool> OnCharacterRedraw;
};
