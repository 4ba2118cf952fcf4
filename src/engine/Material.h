#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine {

// A drawing material, known by name and by the float properties set on it: the headless model
// carries which material a layer uses and its settings, a renderer decides what they mean. A
// material is a shared asset, so a property set on it shows on every layer that uses it.
struct Material {
    std::string name;
    std::map<std::string, float> floats = {};

    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    std::optional<float> Float(const std::string& property) const {
        const auto it = floats.find(property);
        return it == floats.end() ? std::nullopt : std::optional<float>(it->second);
    }
};

} // namespace engine
