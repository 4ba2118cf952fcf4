#pragma once
#include <nlohmann/json.hpp>

namespace engine {

// A colour with alpha, each channel 0..1.
struct Colour {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Colour White() { return {1, 1, 1, 1}; }
    static constexpr Colour Clear() { return {1, 1, 1, 0}; }
    friend Colour operator+(Colour x, Colour y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend Colour operator-(Colour x, Colour y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend Colour operator*(Colour x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
    friend bool operator==(Colour x, Colour y) = default;
};

// Its JSON form in documents: {"r": .., "g": .., "b": .., "a": ..}.
// Missing channels read 1.
template <class J>
void to_json(J& j, const Colour& c) {
    j = J{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
}
template <class J>
void from_json(const J& j, Colour& c) {
    c = {j.value("r", 1.0f), j.value("g", 1.0f), j.value("b", 1.0f), j.value("a", 1.0f)};
}

} // namespace engine
