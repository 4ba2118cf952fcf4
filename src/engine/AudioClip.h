#pragma once
#include <string>

namespace engine {

// A sound as the game knows it: its name and length.
struct AudioClip {
    std::string name;
    double length = 0;
};

} // namespace engine
