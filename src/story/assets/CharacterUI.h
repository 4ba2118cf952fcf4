#pragma once
#include "common/Event.h"
#include "common/Global.h"

// The in-story look panel's redraw notice, kept apart from the panel because the portrait drawers
// listen to it: raised with true after the player submits a look, so a portrait on show redraws.
class CharacterUI {
public:
    static inline common::Global<Event<bool>> OnCharacterRedraw;
};
