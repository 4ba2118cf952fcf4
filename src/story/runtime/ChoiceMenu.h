#pragma once
#include "common/Event.h"

// The priced choice carousel. So far only its open/close notification, which the in-story overlay
// follows; the carousel itself comes with the choice menu.
class ChoiceMenu {
public:
    // true when the carousel opens, false when it closes; raising it needs no check.
    static inline Event<bool> OnChoiceMenuStateChanged;
};
