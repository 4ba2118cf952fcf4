/*
 * Holds an episode's story items and clips and answers lookups on them by scanning the lists in
 * order, so the first match wins where ids or names repeat. Two kinds of number are in use: an
 * item's stored id, which the hero's record and the price table refer to, and its position in a
 * list, which the default strings refer to; UpdateIDs makes the two agree. The look methods read
 * an id from the hero's record, find the item and let it choose its picture. Lists hold shared
 * items, so a price or id written here is seen by other holders of the same item.
 */
#include "story/assets/catalogue/StoryDB.h"

#include <algorithm>
#include <charconv>

#include "engine/AssetStore.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "story/assets/catalogue/PlayedStory.h"

using engine::Log;

namespace {

// The pieces of a ";"-separated position list. An empty piece counts as a piece, so "1;;2" has three.
std::vector<std::string> SplitPieces(const std::string& text) {
    // For "4;17" the first pass cuts "4" and moves start to 2; the second finds no separator and
    // takes the rest, "17". There is always at least one piece, even for an empty text, and a
    // trailing ";" adds an empty last piece.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(';', start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return pieces;
}

// A piece read as a whole decimal integer, or none.
std::optional<int> ParsePosition(const std::string& piece) {
    int value = 0;
    const char* end = piece.data() + piece.size();
    auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    // All three tests are needed: from_chars reports success for "3x" but stops before the end,
    // and it reports an error for a number too large for int. Leading spaces and a plus sign are
    // refused as well; "-1" does parse and is left to the caller's range check.
    if (piece.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The valid positions of a default string for a list of `size` items; every other piece is logged
// and skipped, so a mistyped default never throws or reads past the list.
std::vector<int> DefaultPositions(const std::string& text, std::size_t size, EBodySlot slot) {
    std::vector<int> positions;
    // An empty string means no defaults. Without this return it would split into one empty piece
    // and log a needless warning.
    if (text.empty()) return positions;
    for (const auto& piece : SplitPieces(text)) {
        const auto position = ParsePosition(piece);
        // With three items, "0;5;x" gives only position 0 and two warnings. The order of the tests
        // matters, since the value may be read only once it is known to exist.
        if (!position || *position < 0 || static_cast<std::size_t>(*position) >= size) {
            Log::Warning(
                Log::Format("Default item \"{0}\" of slot {1} in \"{2}\" is not a position in its list; skipped", piece,
                            static_cast<int>(slot), text));
            continue;
        }
        // Positions keep the order of the text, and a repeated position is kept twice.
        positions.push_back(*position);
    }
    return positions;
}

// Null entries are skipped, and the earliest of several items with the same assetID is returned.
// The comparison is exact, including letter case.
std::shared_ptr<StoryAsset> FirstByAssetID(const StoryDB::List& list, const std::string& key) {
    for (const auto& a : list)
        if (a && a->assetID == key) return a;
    return nullptr;
}

std::shared_ptr<engine::AudioClip> FirstByName(const StoryDB::Clips& clips, const std::string& name) {
    for (const auto& c : clips)
        if (c && c->name == name) return c;
    return nullptr;
}

// Compares pointers, not ids: another object with the same id or assetID is not found. The result
// is -1 when the item is not in the list.
int PositionOf(const StoryDB::List& list, const std::shared_ptr<StoryAsset>& asset) {
    const auto it = std::find(list.begin(), list.end(), asset);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace

// ---- item lookups ----

StoryDB::List& StoryDB::GetListByType(EBodySlot slot) {
    // The reference is to the catalogue's own list, so callers that add or erase through it change
    // the catalogue. Slots not named here share unusableAssets, and ChouseAssets cannot be reached
    // through a slot.
    switch (slot) {
    case EBodySlot::CLOTH:
        return clothAssets;
    case EBodySlot::HAIR:
        return hairAssets;
    case EBodySlot::ACCESSORY:
        return accessoryAssets;
    case EBodySlot::ROOM:
        return roomAssets;
    case EBodySlot::CHARACTER:
        return characterAssets;
    case EBodySlot::TYPE:
        return typeAssets;
    case EBodySlot::EMO:
        return emoAssets;
    default:
        return unusableAssets;
    }
}

// Matches the stored id, not the position. After an insertion or removal the two can differ until
// UpdateIDs runs.
std::shared_ptr<StoryAsset> StoryDB::GetAsset(int id, EBodySlot slot) {
    for (const auto& a : GetListByType(slot))
        if (a && a->id == id) return a;
    return nullptr;
}

// Returns the position in the slot's list, or -1, and does not read the item's id.
int StoryDB::GetItemID(const std::shared_ptr<StoryAsset>& asset, EBodySlot slot) {
    return PositionOf(GetListByType(slot), asset);
}

int StoryDB::FindAssetID(const std::shared_ptr<StoryAsset>& asset, EBodySlot slot) {
    return PositionOf(GetListByType(slot), asset);
}

// ---- defaults ----

StoryDB::List StoryDB::GetDefaultAssets(EBodySlot slot) {
    List result;
    // For body types a non-empty Types replaces the defaultType string. Types holds ids, and only
    // items with an atlas qualify. The result follows catalogue order, not the order of Types:
    // with Types {2, 0} and atlases on both, item 0 comes before item 2.
    if (slot == EBodySlot::TYPE && !Types.empty()) {
        for (const auto& a : typeAssets)
            if (a && a->Altas && std::find(Types.begin(), Types.end(), a->id) != Types.end()) result.push_back(a);
        return result;
    }
    const List& list = GetListByType(slot);
    // Here the order of the default string is kept: "2;0" gives the item at position 2, then the
    // one at 0. The positions are already checked against this list's size, so indexing cannot run
    // past its end.
    for (int position : DefaultPositions(GetDefaults(slot), list.size(), slot))
        result.push_back(list[static_cast<std::size_t>(position)]);
    return result;
}

std::string StoryDB::GetDefaults(EBodySlot slot) const {
    switch (slot) {
    case EBodySlot::CLOTH:
        return defaultCloth;
    case EBodySlot::HAIR:
        return defaultHair;
    case EBodySlot::ACCESSORY:
        return defaultAccesory;
    case EBodySlot::TYPE:
        return defaultType;
    // Slots without a default string give an empty text, which DefaultPositions turns into no
    // items and no warning.
    default:
        return {};
    }
}

// Gives checked positions, where GetDefaultHair gives the items at those positions.
std::vector<int> StoryDB::GetDefaultHairID() {
    return DefaultPositions(defaultHair, hairAssets.size(), EBodySlot::HAIR);
}

// ---- the hero's current look ----

std::shared_ptr<StoryAsset> StoryDB::CurrentItem(EBodySlot slot, int StoryData::*member) {
    // `member` selects which number of the hero's record is read, so one lookup serves several
    // slots. The number is matched against item ids; null comes back when there is no record or no
    // item with that id.
    StoryData* data = PlayedStory::HeroData();
    if (!data) return nullptr;
    return GetAsset(data->*member, slot);
}

std::shared_ptr<engine::Sprite> StoryDB::GetCurrentClothSprite() {
    auto item = CurrentItem(EBodySlot::CLOTH, &StoryData::currentCloth);
    // The item itself chooses the variant for the body type, so the same cloth id can give
    // different pictures as the hero's body type changes.
    return item ? item->GetSprite() : nullptr;
}

std::shared_ptr<engine::Sprite> StoryDB::GetCurrentHairSprite() {
    auto item = CurrentItem(EBodySlot::HAIR, &StoryData::currentHair);
    return item ? item->GetSprite() : nullptr;
}

std::shared_ptr<engine::Sprite> StoryDB::GetCurrentRaceSprite() {
    StoryData* data = PlayedStory::HeroData();
    if (!data) return nullptr;
    // The body type is logged before the lookup, so the log shows the number even when no item
    // carries it.
    Log::Info(Log::Format("My type {0}", data->currentRace));
    auto item = GetAsset(data->currentRace, EBodySlot::TYPE);
    return item ? item->GetSprite() : nullptr;
}

std::shared_ptr<engine::Sprite> StoryDB::GetJewelrySprite() {
    StoryData* data = PlayedStory::HeroData();
    // A negative number gives no picture without searching the accessory list.
    if (!data || data->currentJewelry < 0) return nullptr;
    auto item = GetAsset(data->currentJewelry, EBodySlot::ACCESSORY);
    return item ? item->GetSprite() : nullptr;
}

std::shared_ptr<engine::Sprite> StoryDB::GetCurrentEmoSprite() {
    // The emo list is searched with the body type's number: for currentRace 2 the item with id 2
    // in emoAssets supplies the picture.
    auto item = CurrentItem(EBodySlot::EMO, &StoryData::currentRace);
    return item ? item->GetSprite() : nullptr;
}

// ---- audio ----

std::shared_ptr<engine::AudioClip> StoryDB::GetMusic(const std::string& id) const { return FirstByName(music, id); }

std::shared_ptr<engine::AudioClip> StoryDB::GetSound(const std::string& id) const {
    // Sound effects come first, so an effect hides a music clip of the same name; music is
    // searched only when no effect matches.
    if (auto clip = FirstByName(sfx, id)) return clip;
    return FirstByName(music, id);
}

std::shared_ptr<engine::AudioClip> StoryDB::GetAudioClip(const std::string& name) const {
    // Searches music alone; a clip present only in sfx is found through GetSound.
    return FirstByName(music, name);
}

// ---- aliases ----

std::shared_ptr<StoryAsset> StoryDB::GetVariableAlias(const std::string& key) const {
    return FirstByAssetID(variableAliases, key);
}

std::shared_ptr<StoryAsset> StoryDB::GetVariableAliasByAlias(const std::string& alias) const {
    return FirstByAssetID(variableAliases, alias);
}

std::string StoryDB::GetAlias(const std::string& key) const {
    auto alias = GetVariableAlias(key);
    return alias ? alias->assetID : std::string();
}

int StoryDB::GetAliasID(const std::string& key) const { return PositionOf(variableAliases, GetVariableAlias(key)); }

std::shared_ptr<StoryAsset> StoryDB::GetCharacterAlias(const std::string& key) const {
    return FirstByAssetID(characterAliases, key);
}

// ---- authoring ----

void StoryDB::ClearLists() {
    // Only the catalogue's hold on the items is dropped; an item still held elsewhere lives on.
    // The emo and ChouseAssets lists, the clips, the tooltips and the aliases are left as they
    // are.
    typeAssets = {};
    hairAssets = {};
    clothAssets = {};
    accessoryAssets = {};
    unusableAssets = {};
    characterAssets = {};
    roomAssets = {};
}

// Leaves the body type, hair, cloth and accessory lists filled, unlike ClearLists.
void StoryDB::ClearSecondaryLists() {
    unusableAssets = {};
    characterAssets = {};
    roomAssets = {};
}

void StoryDB::UpdateIDs() {
    // Pointers are listed so that the catalogue's own lists are walked rather than copies. An item
    // present in two of them ends with its position in the later one, because both entries are the
    // same object.
    for (List* list :
         {&typeAssets, &clothAssets, &hairAssets, &accessoryAssets, &roomAssets, &characterAssets, &unusableAssets})
        UpdateAssetIDs(*list);
}

void StoryDB::UpdateAssetIDs(List& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A null entry still uses up its index, which keeps id equal to position: a list of item,
        // null, item gets ids 0 and 2.
        if (!list[i]) continue;
        list[i]->id = static_cast<int>(i);
        list[i]->Save();
    }
}

// The trailing slash belongs to the result, as CreateAssets appends it directly to the end of its
// folder path.
std::string StoryDB::GetSubpath(EBodySlot slot) {
    switch (slot) {
    case EBodySlot::CLOTH:
        return "Cloth/";
    case EBodySlot::HAIR:
        return "Hair/";
    case EBodySlot::ACCESSORY:
        return "Accessory/";
    case EBodySlot::ROOM:
        return "Room/";
    case EBodySlot::CHARACTER:
        return "Characters/";
    case EBodySlot::TYPE:
        return "Type/";
    default:
        return "Unusable/";
    }
}

void StoryDB::CreateDirectory(const std::filesystem::path& path) {
    // The error_code overloads report file system failures without throwing them; a failure is
    // logged and the caller carries on. Missing parent folders are created too.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) std::filesystem::create_directories(path, error);
    if (error) Log::Error(Log::Format("Cannot create folder {0}: {1}", path.string(), error.message()));
}

// With clearArray set, the items go into a separate list and the catalogue's own list is neither
// emptied nor extended; otherwise they are appended to the catalogue. With three items present and
// two elements given, the result holds two items in the first case and all five in the second. New
// items have id 0 until UpdateIDs numbers them.
StoryDB::List StoryDB::CreateAssets(const std::vector<std::shared_ptr<CharacterElement>>& elements, EBodySlot slot,
                                    bool clearArray) {
    // The folder is named after the current story; with none current there is no folder to make.
    if (const auto number = PlayedStory::Number())
        CreateDirectory(DataFolder.string() + "/" + "Stories/" + ToName(static_cast<EStoryName>(*number)) +
                        "/Common/Scriptables/" + GetSubpath(slot));
    else Log::Warning("No current story: the authoring folder is not made");
    List fresh;
    List& target = clearArray ? fresh : GetListByType(slot);
    for (const auto& element : elements)
        if (element) target.push_back(CreateCustomAsset(*element, slot));
    // `target` is a reference, so this returns a copy of the list; later changes to the returned
    // list do not reach the catalogue, though the items are shared.
    return target;
}

std::shared_ptr<StoryAsset> StoryDB::CreateCustomAsset(const CharacterElement& element, EBodySlot slot) {
    auto asset = std::make_shared<StoryAsset>();
    asset->slot = slot;
    asset->sprite = element.sprite;
    const auto number = PlayedStory::Number();
    asset->storyID = number ? static_cast<EStoryName>(*number) : EStoryName::QY;
    // The key keeps the original text untouched, while the description below is translated and
    // stripped, so the key does not depend on the current language.
    asset->assetID = element.textDescription;
    // The hook may be unset, and may have no translation for this text; in both cases the original
    // text serves as the description.
    const auto translation = Translate ? Translate(element.textDescription) : std::nullopt;
    std::string description = translation ? *translation : element.textDescription;
    // Drops double quotes and spaces everywhere, not just at the ends: "Red dress" becomes
    // Reddress.
    std::erase_if(description, [](char c) { return c == '"' || c == ' '; });
    asset->textDescription = description;
    Log::Info(Log::Format("{0} {1}", asset->assetID, translation ? *translation : std::string()));
    return asset;
}

// ---- removal ----

void StoryDB::DeleteStoryAsset(const std::shared_ptr<StoryAsset>& asset) {
    if (!asset) return;
    const int slot = static_cast<int>(asset->slot);
    // GetListByType sends unknown slots to unusableAssets, so without this range test an item with
    // an out-of-range slot would be looked for, and perhaps erased, there. The test relies on the
    // numeric order of the enum's values.
    if (slot < static_cast<int>(EBodySlot::UNUSABLE) || slot > static_cast<int>(EBodySlot::TYPE)) return;
    // Removes each entry that points to this very item. The ids of the remaining items are not
    // renumbered, so later items no longer sit at the position their id names until UpdateIDs
    // runs.
    std::erase(GetListByType(asset->slot), asset);
}

// ---- the catalogue's own price table ----

void StoryDB::SetAccet() {
    // Pairs each item list with its own price list, because ids are unique only within a list at
    // best: id 2 in CLOTH and id 2 in HAIR are different items.
    const std::pair<List*, const std::vector<Asset>*> lists[] = {
        {&clothAssets, &StoryAssets.CLOTH},   {&typeAssets, &StoryAssets.TYPE},
        {&hairAssets, &StoryAssets.HAIR},     {&accessoryAssets, &StoryAssets.ACCESSORY},
        {&roomAssets, &StoryAssets.ROOM},     {&characterAssets, &StoryAssets.CHARACTER},
        {&ChouseAssets, &StoryAssets.CHOUSE},
    };
    for (const auto& [items, entries] : lists)
        for (const auto& item : *items) {
            if (!item) continue;
            const auto entry =
                std::find_if(entries->begin(), entries->end(), [&](const Asset& e) { return e.id == item->id; });
            // Negative prices become 0, so an entry of -50 makes the item free. The price goes
            // onto the shared item, which is how other holders come to see it.
            if (entry != entries->end()) item->price = std::max(0, entry->price);
        }
}

// ---- lifecycle ----

void StoryDB::OnStart() { OnCatalogueStart.Raise(); }

// The release is posted rather than run at once, and the posted function captures nothing, since
// this component may be gone when it runs. Without a current host nothing is posted.
void StoryDB::OnDestroyed() {
    // The scene's other objects go in the same pass; once they are gone the next frame's queue finds
    // what nothing uses any more.
    if (auto* host = engine::Host::TryCurrent())
        host->MainQueue().Post([] { engine::AssetStore::Shared().ReleaseUnused(); });
}

void RegisterStoryDB(engine::ComponentRegistry& registry) {
    // The strings are the names the members are registered under and are separate from the C++
    // names, so a member can be renamed in code while its string stays the same. A new member that
    // scenes should fill needs its own entry here.
    registry.Register<StoryDB>("StoryDB")
        .Field("defaultHair", &StoryDB::defaultHair)
        .Field("defaultAccesory", &StoryDB::defaultAccesory)
        .Field("defaultCloth", &StoryDB::defaultCloth)
        .Field("defaultType", &StoryDB::defaultType)
        .Field("Types", &StoryDB::Types)
        .Assets("typeAssets", &StoryDB::typeAssets)
        .Assets("hairAssets", &StoryDB::hairAssets)
        .Assets("clothAssets", &StoryDB::clothAssets)
        .Assets("accessoryAssets", &StoryDB::accessoryAssets)
        .Assets("emoAssets", &StoryDB::emoAssets)
        .Assets("Tooltips", &StoryDB::Tooltips)
        .Assets("unusableAssets", &StoryDB::unusableAssets)
        .Assets("characterAssets", &StoryDB::characterAssets)
        .Assets("roomAssets", &StoryDB::roomAssets)
        .Assets("ChouseAssets", &StoryDB::ChouseAssets)
        .Assets("music", &StoryDB::music)
        .Assets("sfx", &StoryDB::sfx)
        .Assets("variableAliases", &StoryDB::variableAliases)
        .Assets("characterAliases", &StoryDB::characterAliases)
        .Field("StoryAssets", &StoryDB::StoryAssets);
}
