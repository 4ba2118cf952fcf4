#pragma once
#include <memory>
#include <string>

#include "engine/Colour.h"

namespace engine {

// A texture of one plain colour, known by its colour and size only: the headless model carries
// what a full-screen fade draws, a renderer fills the pixels.
struct ColourTexture {
    std::string name;
    Colour colour = Colour::White();
    int width = 1;
    int height = 1;

    static std::shared_ptr<ColourTexture> Solid(Colour colour, int width, int height) {
        return std::make_shared<ColourTexture>(
            ColourTexture{"", colour, width < 1 ? 1 : width, height < 1 ? 1 : height});
    }
};

} // namespace engine
