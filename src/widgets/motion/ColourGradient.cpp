/*
 * Looks up blended colours in a sorted key list and converts that list to and from JSON. Evaluate
 * relies on the order that FromJson establishes, so keys filled in by hand must be sorted too.
 */
#include "widgets/motion/ColourGradient.h"

#include <algorithm>
#include <stdexcept>

engine::Colour ColourGradient::Evaluate(float t) const {
    if (keys.empty()) return engine::Colour::White();
    if (t <= keys.front().time) return keys.front().colour;
    if (t >= keys.back().time) return keys.back().colour;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        // Stops at the first key not before t. Where two keys share a time the colour jumps: the
        // earlier one applies at exactly that time, the later one just after it.
        if (t > b.time) continue;
        const float span = b.time - a.time;
        // With keys at 0.2 and 0.6, t = 0.3 gives k = 0.25, a quarter of the way to b.
        const float k = span > 0 ? (t - a.time) / span : 1;
        return a.colour + (b.colour - a.colour) * k;
    }
    return keys.back().colour;
}

ColourGradient ColourGradient::FromJson(const engine::Json& json) {
    if (!json.is_array()) throw std::runtime_error("a gradient is a list of {time, colour} keys");
    ColourGradient gradient;
    for (const auto& k : json) {
        if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || !k.contains("colour"))
            throw std::runtime_error("a gradient key needs a number \"time\" and a \"colour\"");
        gradient.keys.push_back({k["time"].get<float>(), k["colour"].get<engine::Colour>()});
    }
    // Stable, so keys with equal times keep their listed order, which decides the two sides of a
    // jump.
    std::stable_sort(gradient.keys.begin(), gradient.keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    return gradient;
}

engine::Json ColourGradient::ToJson() const {
    engine::Json list = engine::Json::array();
    for (const auto& k : keys) list.push_back({{"time", k.time}, {"colour", k.colour}});
    return list;
}
