#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "player/records/EBodySlot.h"
#include "story/assets/characters/CharacterElement.h"
#include "story/assets/characters/CustomizableNPC.h"

namespace engine {
class AssetStore;
}

// The story's catalogue of customizable characters (the hero's entry among them). Entries are found
// by their exact id, except GetNPC, which forgives letter case and surrounding blanks.
class NPCCustomItems {
public:
    using Elements = std::vector<std::shared_ptr<CharacterElement>>;

    std::vector<std::shared_ptr<const CustomizableNPC>> customizableNPCDB;

    const std::vector<std::shared_ptr<const CustomizableNPC>>& CustomizableNPCDB() const { return customizableNPCDB; }
    std::shared_ptr<const CustomizableNPC> GetNPC(const std::string& id) const;
    std::shared_ptr<const CustomizableNPC> GetGG() const;
    // Copies: a caller may change its list without touching the catalogue.
    Elements GetClothes(const std::string& id) const;
    Elements GetHaircuts(const std::string& id) const;
    std::shared_ptr<CharacterElement> GetHaircut(const std::string& id, int position) const;
    std::shared_ptr<const engine::Sprite> GetDefaultCharacterSprite(const std::string& id) const;
    // The HAIR (haircuts) or CLOTH (clothes) elements at `positions`, in their order; an outside
    // position is left out. Empty for another slot or an absent entry.
    Elements GetElements(const std::string& id, EBodySlot slot, const std::vector<int>& positions) const;

private:
    std::shared_ptr<const CustomizableNPC> Exact(const std::string& id) const;
};

// A look reward of a secondary character, kept as data: nothing in the game grants it yet.
class NPCItemCycleReward {
public:
    std::shared_ptr<const engine::Sprite> clothPreviewSprite, haircutPreviewSprite;
    int storyID = 0;
    std::string characterID;
    std::string characterDescription;
    int clothID = 0;
    std::string clothDescription;
    int haircutID = 0;
    std::string hairDescription;
};

// The asset kinds "NPCCustomItems" and "NPCItemCycleReward".
void RegisterNPCCatalogueKinds(engine::AssetStore& store);
