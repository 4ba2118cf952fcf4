/*
 * Builds the catalogue's asset objects from authored JSON and picks the picture an item shows for
 * the hero's body type. RegisterStoryAssetKinds has to run on a store before these kinds are
 * loaded from it; its loaders then fetch the assets they refer to through the same store, so
 * loading one item also brings in its parent, pictures and group skins. Content read there is what
 * GetSprite later searches, using the body-type lists of the scene's catalogues. Data that would
 * break positions or record keys is refused with an AssetError while loading.
 */
#include "story/assets/catalogue/StoryAsset.h"

#include "common/Json.h"
#include "engine/Host.h"
#include "player/records/PlayerData.h"
#include "story/assets/catalogue/ItemAsset.h"
#include "story/assets/catalogue/PlayedStory.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/catalogue/TagSO.h"
#include "story/assets/catalogue/TooltipData.h"
#include "story/assets/catalogue/WardrobeDB.h"
#include "story/assets/characters/CustomizableNPC.h"

namespace {

// The hero's body type in the current story: the selected slot's currentRace. None while no story is
// current or its record has no playthrough.
std::optional<int> CurrentRace() {
    StoryData* data = PlayedStory::CurrentData();
    if (!data) return std::nullopt;
    return data->currentRace;
}

// Loads the asset whose key is stored under `member`. A missing or null member means "no asset"
// and gives a null pointer, so callers must expect null for optional references.
template <class T>
std::shared_ptr<T> Ref(const common::Json& data, const char* member, engine::AssetStore& store) {
    if (!data.contains(member) || data[member].is_null()) return nullptr;
    return store.Load<T>(data[member].get<std::string>());
}

} // namespace

// Two matches are needed per list: first the body type whose id is `race`, then a variant made for
// it or its parent. Variants are tried in Content order, so the earlier one wins even if a later
// one fits more closely: for race 3 with parent 1 and variants for types 1 and 3, in that order,
// the picture for type 1 is returned.
std::shared_ptr<engine::Sprite> StoryAsset::GetSprite(
    int race, const std::vector<const std::vector<std::shared_ptr<StoryAsset>>*>& typeLists) const {
    for (const auto* types : typeLists) {
        if (!types) continue;
        std::shared_ptr<StoryAsset> type;
        // Ids are compared rather than list positions, and null entries are passed over, so a gap
        // in a list does no harm.
        for (const auto& t : *types)
            if (t && t->id == race) {
                type = t;
                break;
            }
        if (!type) continue; // a body type this catalogue lacks matches nothing here
        for (const auto& variant : Content) {
            if (!variant.Type) continue; // an authored variant without a body type cannot match
            // Only one level of parent is followed; a grandparent's variant does not match. A list
            // whose body type has no fitting variant does not end the search: the next list may
            // hold another body type with the same id and a different parent.
            if (variant.Type->id == type->id || (type->Parent && variant.Type->id == type->Parent->id))
                return variant.Sprite;
        }
    }
    return sprite;
}

std::shared_ptr<engine::Sprite> StoryAsset::GetSprite() const {
    const auto race = CurrentRace();
    // Without variants, or without a current story, there is nothing to choose, so the default
    // picture is returned before the scene is searched.
    if (Content.empty() || !race) return sprite;
    std::vector<const std::vector<std::shared_ptr<StoryAsset>>*> lists;
    if (auto* host = engine::Host::TryCurrent()) {
        // The order of these pushes is the order of precedence: the episode's body types are tried
        // before the wardrobe's. The pointers refer to lists owned by the components and are used
        // only during this call.
        if (auto* db = host->Find<StoryDB>()) lists.push_back(&db->typeAssets);
        if (auto* wardrobe = host->Find<WardrobeDB>()) lists.push_back(&wardrobe->typeAssets);
    }
    return GetSprite(*race, lists);
}

void RequireRecordKey(const std::string& key, const std::filesystem::path& file, const std::string& field,
                      const std::string& value) {
    if (PlayerData::IsRecordKey(value)) return;
    throw engine::AssetError(key, file.string() + ": " + field + " \"" + value +
                                      "\" cannot key the player's record: it must be non-empty and hold none of "
                                      ". # $ [ ] / nor a control character");
}

// Each loader makes a new object and fills members absent from the JSON with the defaults given
// here, so a change to a default changes every authored file that leaves the member out.
void RegisterStoryAssetKinds(engine::AssetStore& store) {
    using engine::AssetStore;
    using Path = std::filesystem::path;
    store.RegisterKind<StoryAsset>(
        "StoryAsset", [](const std::string& key, const common::Json& d, const Path&, AssetStore& s) {
            auto a = std::make_shared<StoryAsset>();
            // Both enums are stored as plain numbers, so renumbering either enum changes the
            // meaning of files already authored.
            a->storyID = static_cast<EStoryName>(d.value("storyID", 0));
            a->slot = static_cast<EBodySlot>(d.value("slot", 0));
            a->Parent = Ref<StoryAsset>(d, "Parent", s);
            a->id = d.value("id", 0);
            // The fallback is the last part of the key: "story/cloth/Red" gives "Red". A key
            // without a slash is used whole, because find_last_of returns npos and npos + 1 wraps
            // to 0.
            a->assetID = d.value("assetID", key.substr(key.find_last_of('/') + 1));
            a->textDescription = d.value("textDescription", std::string());
            a->textDescription2 = d.value("textDescription2", std::string());
            a->sprite = Ref<engine::Sprite>(d, "sprite", s);
            a->price = d.value("price", 0);
            a->IsDefault = d.value("IsDefault", false);
            a->SlotSO = Ref<::SlotSO>(d, "SlotSO", s);
            // These entries do not go through Ref, so each must be a key string; null is not
            // accepted as "no asset" here.
            for (const auto& k : d.value("GroupSkins", common::Json::array()))
                a->GroupSkins.push_back(s.Load<StoryAsset>(k.get<std::string>()));
            a->Altas = Ref<engine::SpriteAtlas>(d, "Altas", s);
            for (const auto& c : d.value("Content", common::Json::array())) {
                if (!c.is_object())
                    throw engine::AssetError(key, "Asset " + key + ": a Content entry must be an object");
                // The file's order is kept because GetSprite returns the first variant that
                // matches.
                a->Content.push_back({Ref<StoryAsset>(c, "Type", s), Ref<engine::Sprite>(c, "Sprite", s)});
            }
            return a;
        });
    store.RegisterKind<::SlotSO>(
        "SlotSO", [](const std::string& key, const common::Json& d, const Path& file, AssetStore&) {
            auto slot = std::make_shared<::SlotSO>();
            slot->ID = d.value("ID", key.substr(key.find_last_of('/') + 1));
            // The check follows the fallback because a file name can be unusable too: the key
            // "slots/ear.left" without an ID gives "ear.left", refused for its dot. The field
            // label tells the author whether to correct the member or rename the file.
            RequireRecordKey(key, file, d.contains("ID") ? "ID" : "ID (the file's name)", slot->ID);
            slot->Order = d.value("Order", 0);
            return slot;
        });
    store.RegisterKind<TagSO>("TagSO", [](const std::string&, const common::Json& d, const Path&, AssetStore&) {
        auto tag = std::make_shared<TagSO>();
        tag->TagId = d.value("TagId", 0);
        tag->Order = d.value("Order", 0);
        tag->Name = d.value("Name", std::string());
        tag->Description = d.value("Description", std::string());
        return tag;
    });
    store.RegisterKind<ItemAsset>("ItemAsset",
                                  [](const std::string&, const common::Json& d, const Path&, AssetStore& s) {
                                      auto item = std::make_shared<ItemAsset>();
                                      item->sprite = Ref<engine::Sprite>(d, "sprite", s);
                                      item->textDescription = d.value("textDescription", std::string());
                                      item->textButton = d.value("textButton", std::string());
                                      return item;
                                  });
    store.RegisterKind<CustomizableNPC>(
        "CustomizableNPC", [](const std::string& key, const common::Json& d, const Path&, AssetStore& s) {
            auto npc = std::make_shared<CustomizableNPC>();
            // Falls back to the last part of the key, as assetID does for a story item.
            npc->id = d.value("id", key.substr(key.find_last_of('/') + 1));
            npc->wardrobeIcon = Ref<engine::Sprite>(d, "wardrobeIcon", s);
            for (const auto& k : d.value("ggWardrobeIcons", common::Json::array()))
                npc->ggWardrobeIcons.push_back(s.Load<engine::Sprite>(k.get<std::string>()));
            npc->defaultCharacterSprite = Ref<engine::Sprite>(d, "defaultCharacterSprite", s);
            npc->isGG = d.value("isGG", false);
            // Positions in these lists are what the story record's looks name, so an entry that
            // cannot be read is refused rather than skipped.
            const auto elements = [&](const char* member) {
                // Serves both looks lists; `member` is also put into the error text so that the
                // author knows which list is wrong.
                std::vector<std::shared_ptr<CharacterElement>> list;
                for (const auto& e : d.value(member, common::Json::array())) {
                    if (!e.is_object())
                        throw engine::AssetError(key, "Asset " + key + ": a " + member + " entry must be an object");
                    // Missing text or a missing picture still yields an element, so the entries
                    // after it keep their positions.
                    list.push_back(std::make_shared<CharacterElement>(e.value("textDescription", std::string()),
                                                                      Ref<engine::Sprite>(e, "sprite", s)));
                }
                return list;
            };
            npc->clothes = elements("clothes");
            npc->haircuts = elements("haircuts");
            return npc;
        });
    store.RegisterKind<TooltipData>("TooltipData",
                                    [](const std::string&, const common::Json& d, const Path&, AssetStore&) {
                                        auto t = std::make_shared<TooltipData>();
                                        // Unlike the ids above, this one has no fallback to the
                                        // file name: a tooltip without "Id" keeps an empty one.
                                        t->Id = d.value("Id", std::string());
                                        t->Name = d.value("Name", std::string());
                                        t->Description = d.value("Description", std::string());
                                        return t;
                                    });
}
