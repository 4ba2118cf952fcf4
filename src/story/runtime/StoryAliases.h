#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace Quillon {

// What SetVariable reads of an alias: how a story variable or a character is described to the player.
struct StoryAlias {
    std::string assetID;
    std::string textDescription;
    std::string textDescription2;
    std::shared_ptr<engine::Sprite> sprite;
};

// The alias lookups SetVariable needs of the episode's catalogue (found on the object tagged
// "STORY_DB"). The catalogue component implements them; lookups match the key exactly.
class StoryAliases : public engine::Component {
public:
    virtual std::optional<StoryAlias> FindVariableAlias(const std::string& key) const = 0;
    virtual std::optional<StoryAlias> FindCharacterAlias(const std::string& key) const = 0;
};

} // namespace Quillon
