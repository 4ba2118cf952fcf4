#pragma once
#include <nlohmann/json.hpp>

namespace engine {

// Plain 2D and 3D vectors of the interface model: positions, sizes, anchors, scales.
struct Vector2 {
    float x = 0;
    float y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Vector2 a, Vector2 b) = default;
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr Vector3 One() { return {1, 1, 1}; }
    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
};

// Their JSON form in documents: {"x": .., "y": ..(, "z": ..)}.
// Missing members keep their defaults.
template <class J>
void to_json(J& j, const Vector2& v) {
    j = J{{"x", v.x}, {"y", v.y}};
}
template <class J>
void from_json(const J& j, Vector2& v) {
    v = {j.value("x", 0.0f), j.value("y", 0.0f)};
}
template <class J>
void to_json(J& j, const Vector3& v) {
    j = J{{"x", v.x}, {"y", v.y}, {"z", v.z}};
}
template <class J>
void from_json(const J& j, Vector3& v) {
    v = {j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f)};
}

} // namespace engine
