#pragma once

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

} // namespace engine
