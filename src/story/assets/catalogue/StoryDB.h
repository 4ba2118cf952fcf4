#pragma once
#include "common/Global.h"
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Event.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "player/records/StoryData.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/catalogue/StoryAssets.h"
#include "story/assets/catalogue/TooltipData.h"
#include "story/assets/characters/CharacterElement.h"

// The asset catalogue of an episode scene: one list of story items per item kind, the hero's default
// items, the music and sound clips, the word tooltips, the aliases of variables and characters and
// the story's price table. Found as the first StoryDB of the loaded scenes, or by its object's tag
// "STORY_DB".
class StoryDB : public engine::Component {
public:
    using List = std::vector<std::shared_ptr<StoryAsset>>;
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

    std::string defaultHair;
    std::string defaultAccesory;
    std::string defaultCloth;
    std::string defaultType;
    std::vector<int> Types;
    List typeAssets;
    List hairAssets;
    List clothAssets;
    List accessoryAssets;
    List emoAssets;
    std::vector<std::shared_ptr<TooltipData>> Tooltips;
    List unusableAssets;
    List characterAssets;
    List roomAssets;
    List ChouseAssets;
    Clips music;
    Clips sfx;
    List variableAliases;
    List characterAliases;
    ::StoryAssets StoryAssets;

    // Raised when a catalogue's scene starts, so per-scene animation state can be cleared.
    static inline common::Global<Event<>> OnCatalogueStart;
    // Where the authoring folders are made; the application's data folder.
    static inline common::Global<std::filesystem::path> DataFolder{"data"};
    // The translation of a text in the current language, when there is one (set by localization).
    static inline common::Hook<std::optional<std::string>(const std::string&)> Translate;

    // ---- item lookups ----
    List& GetListByType(EBodySlot slot);
    std::shared_ptr<StoryAsset> GetAsset(int id, EBodySlot slot);
    int GetItemID(const std::shared_ptr<StoryAsset>& asset, EBodySlot slot);
    int FindAssetID(const std::shared_ptr<StoryAsset>& asset, EBodySlot slot);

    // ---- defaults ----
    List GetDefaultAssets(EBodySlot slot);
    List GetDefaultHair() { return GetDefaultAssets(EBodySlot::HAIR); }
    List GetDefaultCloth() { return GetDefaultAssets(EBodySlot::CLOTH); }
    List GetDefaultType() { return GetDefaultAssets(EBodySlot::TYPE); }
    std::string GetDefaults(EBodySlot slot) const;
    std::vector<int> GetDefaultHairID();
    std::vector<int> GetDefaultJewelryID() const { return {0}; }

    // ---- the hero's current look (none without a current story or item) ----
    std::shared_ptr<engine::Sprite> GetCurrentClothSprite();
    std::shared_ptr<engine::Sprite> GetCurrentHairSprite();
    std::shared_ptr<engine::Sprite> GetCurrentRaceSprite();
    std::shared_ptr<engine::Sprite> GetJewelrySprite();
    std::shared_ptr<engine::Sprite> GetCurrentEmoSprite();

    // ---- audio ----
    std::shared_ptr<engine::AudioClip> GetMusic(const std::string& id) const;
    std::shared_ptr<engine::AudioClip> GetSound(const std::string& id) const;
    std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& name) const;

    // ---- aliases ----
    std::shared_ptr<StoryAsset> GetVariableAlias(const std::string& key) const;
    std::shared_ptr<StoryAsset> GetVariableAliasByAlias(const std::string& alias) const;
    bool GotAlias(const std::string& key) const { return GetVariableAlias(key) != nullptr; }
    std::string GetAlias(const std::string& key) const;
    int GetAliasID(const std::string& key) const;
    std::shared_ptr<StoryAsset> GetCharacterAlias(const std::string& key) const;
    bool GotCharacterAlias(const std::string& key) const { return GetCharacterAlias(key) != nullptr; }
    const List& GetAliases() const { return variableAliases; }

    // ---- authoring (no play-time path calls these) ----
    void ClearLists();
    void ClearSecondaryLists();
    void UpdateIDs();
    static void UpdateAssetIDs(List& list);
    List CreateAssets(const std::vector<std::shared_ptr<CharacterElement>>& elements, EBodySlot slot, bool clearArray);
    static std::string GetSubpath(EBodySlot slot);
    static void CreateDirectory(const std::filesystem::path& path);
    std::shared_ptr<StoryAsset> CreateCustomAsset(const CharacterElement& element, EBodySlot slot);
    void SaveChanges() {}
    void SaveChangesToPrefab() {}

    // ---- removal ----
    void DeleteStoryAsset(const std::shared_ptr<StoryAsset>& asset);

    // ---- the catalogue's own price table ----
    // Copies the table's prices onto the items: each item takes the first entry with its id; items
    // without an entry keep their price; UNUSABLE entries are never applied.
    void SetAccet();

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<StoryAsset> CurrentItem(EBodySlot slot, int StoryData::*member);
};

void RegisterStoryDB(engine::ComponentRegistry& registry);
