#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetStore.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "player/records/EBodySlot.h"
#include "story/assets/catalogue/EStoryName.h"
#include "story/assets/catalogue/SlotSO.h"

// One item of a story (authored data asset; one live instance per asset key, so the price written
// at episode start is seen by every holder). Only `price` changes at play time.
class StoryAsset {
public:
    // A picture made for one body type.
    struct ContentAsset {
        std::shared_ptr<StoryAsset> Type;
        std::shared_ptr<engine::Sprite> Sprite;
    };

    EStoryName storyID = EStoryName::QY;
    EBodySlot slot = EBodySlot::UNUSABLE;
    std::shared_ptr<StoryAsset> Parent; // a body type's base body type
    int id = 0;                         // its position in its catalogue list
    std::string assetID;                // its key and localization key
    std::string textDescription;
    std::string textDescription2;
    std::shared_ptr<engine::Sprite> sprite;
    int price = 0;
    bool IsDefault = false;
    std::shared_ptr<::SlotSO> SlotSO;
    std::vector<std::shared_ptr<StoryAsset>> GroupSkins;
    std::shared_ptr<engine::SpriteAtlas> Altas;
    std::vector<ContentAsset> Content;

    // The item's picture for the hero's current body type in the current story: the first variant
    // made for that body type (or for its parent), looked up in the episode catalogue and then in the
    // wardrobe catalogue; the default picture otherwise.
    std::shared_ptr<engine::Sprite> GetSprite() const;
    // The same rule for a given body type id against given body-type lists (the parts GetSprite
    // gathers from the scene); exposed so the rule can be checked on its own.
    std::shared_ptr<engine::Sprite> GetSprite(
        int race, const std::vector<const std::vector<std::shared_ptr<StoryAsset>>*>& typeLists) const;

    // An authoring hook: items are saved by the authoring tools; nothing happens at play time.
    void Save() {}
};

// Registers the asset kinds "StoryAsset", "SlotSO", "ItemAsset" and "TooltipData" in a store.
void RegisterStoryAssetKinds(engine::AssetStore& store);

// Refuses, when the content loads, a value of `field` that would key the player's record but cannot
// (PlayerData::IsRecordKey): throws an AssetError naming the file and the field.
void RequireRecordKey(const std::string& key, const std::filesystem::path& file, const std::string& field,
                      const std::string& value);
