#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

// A set of pictures packed together, looked up by picture name (an emotion atlas holds one face per
// emotion name).
struct SpriteAtlas {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> sprites;

    // The first picture of that name; nothing when the atlas has none.
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const {
        for (const auto& s : sprites)
            if (s && s->name == spriteName) return s;
        return nullptr;
    }
    bool HasSprite(const std::string& spriteName) const { return GetSprite(spriteName) != nullptr; }
    // Every picture, in the atlas's order (empty entries left out).
    std::vector<std::shared_ptr<Sprite>> GetSprites() const {
        std::vector<std::shared_ptr<Sprite>> all;
        for (const auto& s : sprites)
            if (s) all.push_back(s);
        return all;
    }
    std::vector<std::string> SpriteNames() const {
        std::vector<std::string> names;
        for (const auto& s : sprites)
            if (s) names.push_back(s->name);
        return names;
    }
    std::size_t SpriteCount() const { return GetSprites().size(); }
};

} // namespace engine
