#pragma once
#include <vector>

namespace engine {

// An authored easing curve: keys of (time, value), both usually 0..1, joined by straight segments.
// Before the first key the first value holds, after the last key the last value.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    const std::vector<Key>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    // An empty curve is the straight line from (0, 0) to (1, 1).
    float Evaluate(float time) const;

private:
    std::vector<Key> keys_; // sorted by time
};

} // namespace engine
