#pragma once
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace Quillon {

// One row of a stat notification and of the end-of-episode summary.
struct VariableInfo {
    std::string description; // a localization key
    std::string value;
    std::shared_ptr<engine::Sprite> icon;
};

} // namespace Quillon
