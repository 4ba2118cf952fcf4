#pragma once
#include <string>

namespace engine {

// A sound as the game knows it: its name and length in seconds. Loaded clips are shared, one live
// instance per asset key (AssetStore); the game looks clips up by name.
struct AudioClip {
    std::string name;
    double length = 0;
};

} // namespace engine
