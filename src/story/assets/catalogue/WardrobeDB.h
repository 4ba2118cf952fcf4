#pragma once
#include <memory>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "story/assets/catalogue/StoryAsset.h"

// The wardrobe scene's catalogue of wearable items: its lists, which the item picture rule falls
// back on when no episode catalogue is loaded. The wardrobe's own operations are not in this type.
class WardrobeDB : public engine::Component {
public:
    using List = std::vector<std::shared_ptr<StoryAsset>>;

    int storyID = 0;
    List typeAssets;
    List hairAssets;
    List clothAssets;
    List accessoryAssets;
    List emoAssets;
};

void RegisterWardrobeDB(engine::ComponentRegistry& registry);
