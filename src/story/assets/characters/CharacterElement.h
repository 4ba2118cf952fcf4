#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"

// An authoring element: a picture with its text (a secondary character's outfit or haircut, or a
// choice option turned into an item).
class CharacterElement {
public:
    CharacterElement() = default;
    CharacterElement(std::string text, std::shared_ptr<engine::Sprite> picture)
        : textDescription(std::move(text)), sprite(std::move(picture)) {}

    std::string textDescription;
    std::shared_ptr<engine::Sprite> sprite;

    // This element's position in the list (the same element, not an equal one); -1 when absent.
    int GetDatabaseID(const std::vector<std::shared_ptr<CharacterElement>>& elements) const {
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i].get() == this) return static_cast<int>(i);
        return -1;
    }
};
