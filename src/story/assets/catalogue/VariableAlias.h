#pragma once
#include <memory>
#include <string>

#include "engine/Sprite.h"

// How a story variable is described to the player. The catalogue's aliases in use are story items;
// this record is kept for authored data that carries it.
class VariableAlias {
public:
    std::string Key;
    std::string Name;
    std::string localizedString;
    std::shared_ptr<engine::Sprite> icon;

    const std::string& GetLocalizedString() const { return localizedString; }
};
