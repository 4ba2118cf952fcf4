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
};

} // namespace engine
