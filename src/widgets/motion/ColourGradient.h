#pragma once
#include <vector>

#include "engine/Colour.h"
#include "engine/Json.h"

// Colours along 0..1, blended linearly between keys; before the first key and after the last the
// end colours hold. No keys gives white. JSON form: [{"time": 0, "colour": {"r":..}}, ...].
struct ColourGradient {
    struct Key {
        float time = 0;
        engine::Colour colour;
    };
    std::vector<Key> keys; // kept sorted by time

    engine::Colour Evaluate(float t) const;
    static ColourGradient FromJson(const engine::Json& json); // throws std::runtime_error when malformed
    engine::Json ToJson() const;
};
