/*
 * Looks up customizable characters and their clothes and haircuts, and teaches the asset store to
 * load the catalogue and the look reward. Most lookups go through Exact and answer an unknown id
 * with an empty list or null instead of an error. GetNPC compares folded ids, and GetGG goes by a
 * flag instead of an id. Each search runs in list order and skips null entries, so the first match
 * wins.
 */
#include "story/assets/catalogue/NPCCustomItems.h"

#include <algorithm>
#include <cctype>

#include "engine/AssetStore.h"
#include "engine/Log.h"

namespace {

// Trims blanks at both ends and lowers the case, so "  Hero " becomes "hero".
std::string Folded(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    // The backward search stops at `first`; for text made only of blanks both ends then meet and
    // the result is empty, where an unbounded search would put `last` before `first`.
    auto last = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(first), blank).base();
    std::string folded(first, last);
    // The cast to unsigned char is required: tolower is undefined for the negative values a plain
    // char can hold.
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// Loads the asset whose key the member holds; an absent or null member means no asset and is not
// an error.
template <class T>
std::shared_ptr<T> Ref(const common::Json& data, const char* member, engine::AssetStore& store) {
    if (!data.contains(member) || data[member].is_null()) return nullptr;
    return store.Load<T>(data[member].get<std::string>());
}

} // namespace

// Ids that differ only in case or outer blanks count as the same here: with "Hero" and "hero" both
// listed, either spelling gives the earlier entry, while Exact tells them apart.
std::shared_ptr<const CustomizableNPC> NPCCustomItems::GetNPC(const std::string& id) const {
    const std::string wanted = Folded(id);
    for (const auto& entry : customizableNPCDB)
        if (entry && Folded(entry->id) == wanted) return entry;
    return nullptr;
}

std::shared_ptr<const CustomizableNPC> NPCCustomItems::Exact(const std::string& id) const {
    for (const auto& entry : customizableNPCDB)
        if (entry && entry->id == id) return entry;
    return nullptr;
}

std::shared_ptr<const CustomizableNPC> NPCCustomItems::GetGG() const {
    for (const auto& entry : customizableNPCDB)
        if (entry && entry->isGG) return entry;
    return nullptr;
}

// Only the list is copied. Its pointers still lead to the catalogue's own elements, so a change to
// an element is seen by everyone who shares it.
NPCCustomItems::Elements NPCCustomItems::GetClothes(const std::string& id) const {
    auto entry = Exact(id);
    return entry ? entry->clothes : Elements{};
}

NPCCustomItems::Elements NPCCustomItems::GetHaircuts(const std::string& id) const {
    auto entry = Exact(id);
    return entry ? entry->haircuts : Elements{};
}

std::shared_ptr<CharacterElement> NPCCustomItems::GetHaircut(const std::string& id, int position) const {
    auto entry = Exact(id);
    // With three haircuts, position 2 gives the last one and 3 gives null. Nothing is logged,
    // unlike in GetElements.
    if (!entry || position < 0 || static_cast<std::size_t>(position) >= entry->haircuts.size()) return nullptr;
    return entry->haircuts[static_cast<std::size_t>(position)];
}

std::shared_ptr<const engine::Sprite> NPCCustomItems::GetDefaultCharacterSprite(const std::string& id) const {
    auto entry = Exact(id);
    return entry ? entry->defaultCharacterSprite : nullptr;
}

NPCCustomItems::Elements NPCCustomItems::GetElements(const std::string& id, EBodySlot slot,
                                                     const std::vector<int>& positions) const {
    auto entry = Exact(id);
    if (!entry || (slot != EBodySlot::HAIR && slot != EBodySlot::CLOTH)) return {};
    const Elements& list = slot == EBodySlot::HAIR ? entry->haircuts : entry->clothes;
    Elements picked;
    // With three elements, positions {2, 0, 5} give the third and the first, and a warning for 5.
    // A repeated position is picked twice. Because outside positions are dropped, the result can
    // be shorter than `positions`, and indexes into the two need not agree.
    for (int position : positions) {
        if (position < 0 || static_cast<std::size_t>(position) >= list.size()) {
            engine::Log::Warning("Character " + id + " has no element at position " + std::to_string(position));
            continue;
        }
        engine::Log::Info("ADDED");
        picked.push_back(list[static_cast<std::size_t>(position)]);
    }
    return picked;
}

void RegisterNPCCatalogueKinds(engine::AssetStore& store) {
    using Path = std::filesystem::path;
    store.RegisterKind<NPCCustomItems>(
        "NPCCustomItems", [](const std::string&, const common::Json& d, const Path&, engine::AssetStore& s) {
            auto items = std::make_shared<NPCCustomItems>();
            // A document without the list gives an empty catalogue. What Load returns is added as
            // it comes, and the lookups test each entry before using it.
            for (const auto& key : d.value("customizableNPCDB", common::Json::array()))
                items->customizableNPCDB.push_back(s.Load<CustomizableNPC>(key.get<std::string>()));
            return items;
        });
    store.RegisterKind<NPCItemCycleReward>(
        "NPCItemCycleReward", [](const std::string&, const common::Json& d, const Path&, engine::AssetStore& s) {
            auto reward = std::make_shared<NPCItemCycleReward>();
            // The pictures may be absent or null, as Ref allows both. The plain values below take
            // their default only when the member is absent; a null there throws.
            reward->clothPreviewSprite = Ref<engine::Sprite>(d, "clothPreviewSprite", s);
            reward->haircutPreviewSprite = Ref<engine::Sprite>(d, "haircutPreviewSprite", s);
            reward->storyID = d.value("storyID", 0);
            reward->characterID = d.value("characterID", std::string());
            reward->characterDescription = d.value("characterDescription", std::string());
            reward->clothID = d.value("clothID", 0);
            reward->clothDescription = d.value("clothDescription", std::string());
            reward->haircutID = d.value("haircutID", 0);
            reward->hairDescription = d.value("hairDescription", std::string());
            return reward;
        });
}
