#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "story/assets/characters/CharacterElement.h"

// One customizable secondary character of the story's catalogue: its clothes and haircuts by
// position, and its button icons.
class CustomizableNPC {
public:
    std::string id; // the character object's name
    std::shared_ptr<const engine::Sprite> wardrobeIcon;
    std::vector<std::shared_ptr<const engine::Sprite>> ggWardrobeIcons; // the hero's: one per body type
    std::shared_ptr<const engine::Sprite> defaultCharacterSprite;
    bool isGG = false;
    std::vector<std::shared_ptr<CharacterElement>> clothes;
    std::vector<std::shared_ptr<CharacterElement>> haircuts;
};
