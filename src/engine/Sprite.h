#pragma once
#include <string>

namespace engine {

// A picture as the game knows it: metadata only (the content package may carry a PNG beside it).
// Loaded pictures are shared, one live instance per asset key (AssetStore); compare them by pointer
// for identity and by name where the game matches pictures by name.
struct Sprite {
    std::string name;
    float width = 0;
    float height = 0;
    std::string atlas;     // name of the atlas it belongs to, empty when none
    std::string imagePath; // optional picture file in the content folder
};

} // namespace engine
