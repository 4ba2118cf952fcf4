#pragma once
#include <string>

namespace engine {

// A drawing material, known by name only: the headless model carries which material a layer uses,
// a renderer decides what the name means.
struct Material {
    std::string name;
};

} // namespace engine
