#pragma once
#include "common/Global.h"
#include <string>

// Where the wardrobe scene returns to: set by whoever opens it ("menuNew" when the story menu did,
// else the episode scene's name); empty until an opener sets it.
struct WardrobeSettings {
    static inline common::Global<std::string> BackScene;
};
