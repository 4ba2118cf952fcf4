/*
 * Keeps one story's purchases and routes playthrough operations to the save slot that
 * SelectedIndex names. Purchases sit in lists beside the slots, so switching slots does not change
 * what is owned, while progress, forks and variables belong to a slot. The slot operations first
 * resolve their slot through SelectedSlot, which logs when there is none, and then fall back to a
 * neutral answer. Nothing here saves, so the boolean results of the adding methods tell the caller
 * whether something changed.
 */
#include "player/records/PurchasedItems.h"

#include "common/Nullable.h"
#include "common/Text.h"
#include "engine/Log.h"

#include <algorithm>
#include <utility>

using common::AddUnique;
using common::ListContains;

// The operation name serves only the warning. The pointer leads into Slots, so adding a slot can
// invalidate it.
const PurchasedItems::StorySlot* PurchasedItems::SelectedSlot(std::string_view operation) const {
    std::size_t count = common::ListSize(Slots);
    // The sign is tested before the cast because -1 would turn into a huge unsigned number.
    // Dereferencing Slots relies on ListSize counting a null list as 0.
    if (SelectedIndex >= 0 && static_cast<std::size_t>(SelectedIndex) < count) return &(*Slots)[SelectedIndex];
    engine::Log::Warning(std::string(operation) + ": story " + ID.value_or("") + " has no save slot " +
                         std::to_string(SelectedIndex) + " (" + std::to_string(count) + " slots)");
    return nullptr;
}

PurchasedItems::StorySlot* PurchasedItems::SelectedSlot(std::string_view operation) {
    // as_const selects the const overload; without it this function would call itself forever. The
    // cast only takes off the constness added here.
    return const_cast<StorySlot*>(std::as_const(*this).SelectedSlot(operation));
}

// ---- selected slot ----

StoryData* PurchasedItems::Story() {
    StorySlot* slot = SelectedSlot("Story");
    // Null has two causes: no selected slot, which has been logged, or a slot without a
    // playthrough, which is silent.
    return slot && slot->Data ? &*slot->Data : nullptr;
}

int PurchasedItems::Progress() const {
    const StorySlot* slot = SelectedSlot("Progress");
    return slot ? slot->Progress : 0;
}

// Points at the optional itself, so a non-null result may still hold a null list.
std::optional<std::vector<::Forks>>* PurchasedItems::ForksStory() {
    StorySlot* slot = SelectedSlot("ForksStory");
    return slot ? &slot->Forks : nullptr;
}

// Passing nullopt clears the playthrough; IsUnlocked, Progress and Forks stay as they are.
void PurchasedItems::UpdateStoryForSlot(std::optional<StoryData> sd) {
    if (StorySlot* slot = SelectedSlot("UpdateStoryForSlot")) slot->Data = std::move(sd);
}

// Moves the current episode on, so the next AddFork or GotFork without an index uses the following
// entry of Forks.
void PurchasedItems::AddProgress() {
    if (StorySlot* slot = SelectedSlot("AddProgress")) ++slot->Progress;
}

PurchasedItems::StorySlot* PurchasedItems::SlotWithId(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= common::ListSize(Slots)) return nullptr;
    StorySlot& slot = (*Slots)[static_cast<std::size_t>(id)];
    // Position and stored ID must agree. With id 1, Slots[1] is returned only if its ID is 1; a
    // slot left at the default ID of -1 is never found.
    return slot.ID == id ? &slot : nullptr;
}

bool PurchasedItems::UnlockAndSelect(int id) {
    StorySlot* slot = SlotWithId(id);
    if (!slot) return false;
    // An unlocked slot with no playthrough also gets a new one, so Story() is not null after
    // success. A locked slot's old Data, if any, is replaced.
    if (!slot->IsUnlocked || !slot->Data) {
        slot->Data.emplace();
        slot->IsUnlocked = true;
    }
    SelectedIndex = id;
    return true;
}

void PurchasedItems::SetProgress(int amount) {
    if (StorySlot* slot = SelectedSlot("SetProgress")) slot->Progress = amount;
}

void PurchasedItems::AddSlot(StorySlot slot) { common::EnsureList(Slots).push_back(std::move(slot)); }

SerializedVariable::List* PurchasedItems::GetVariables() {
    StoryData* data = Story();
    return data ? &data->variables() : nullptr;
}

// Without a selected playthrough the list is dropped.
void PurchasedItems::SetVariables(SerializedVariable::List list) {
    if (StoryData* data = Story()) data->variables(std::move(list));
}

SerializedVariable* PurchasedItems::GetVariable(std::string_view key) {
    SerializedVariable::List* list = GetVariables();
    engine::Log::Warning("Variables count" + std::to_string(list ? common::ListSize(*list) : 0) + " in list.");
    if (list && *list) {
        for (auto& variable : **list) {
            engine::Log::Info("Variable " + variable.name.value_or("") + " in list.");
            // The match is exact, and an entry with a null name matches no key, not even an empty
            // one. The returned pointer leads into the list and lasts only until the list is
            // changed.
            if (variable.name && *variable.name == key) return &variable;
        }
    }
    engine::Log::Info("Variable " + std::string(key) + " not found.");
    return nullptr;
}

// ---- forks ----

bool PurchasedItems::AddForkAt(StorySlot& slot, const std::string& id, int progress, bool padAsError) {
    if (progress < 0) {
        // An episode index below 0 names no entry; recording it would index before the list.
        engine::Log::Warning("AddFork: fork " + id + " not recorded for episode index " + std::to_string(progress));
        return false;
    }
    auto& entries = common::EnsureList(slot.Forks);
    // The index is also the position, so index 3 needs four entries. A list holding one entry
    // grows by three, and the skipped episodes 1 and 2 get empty entries.
    const auto needed = static_cast<std::size_t>(progress) + 1;
    if (entries.size() < needed) {
        entries.resize(needed);
        const std::string line = "Forks.Count = " + std::to_string(entries.size());
        padAsError ? engine::Log::Error(line) : engine::Log::Info(line);
    }
    auto& entry = entries[static_cast<std::size_t>(progress)];
    // A repeated fork returns false, but the padding above may already have lengthened the list.
    if (ListContains(entry.forks, id)) return false;
    engine::Log::Info("ADDED fork " + id);
    common::EnsureList(entry.forks).push_back(id);
    return true;
}

// Uses the slot's own Progress and logs any padding as information; the overload with an explicit
// index logs it as an error.
bool PurchasedItems::AddFork(const std::string& id) {
    StorySlot* slot = SelectedSlot("AddFork");
    return slot && AddForkAt(*slot, id, slot->Progress, false);
}

bool PurchasedItems::AddFork(const std::string& id, int progress) {
    StorySlot* slot = SelectedSlot("AddFork");
    return slot && AddForkAt(*slot, id, progress, true);
}

// The slot is checked here because its Progress is needed; the other overload then resolves the
// same slot again.
bool PurchasedItems::GotFork(const std::string& id) {
    const StorySlot* slot = SelectedSlot("GotFork");
    return slot && GotFork(id, slot->Progress);
}

bool PurchasedItems::GotFork(const std::string& id, int progress) {
    // A negative index is answered before the slot is looked up, so it logs nothing.
    if (progress < 0) return false;
    const StorySlot* slot = SelectedSlot("GotFork");
    // An episode beyond the end of the list simply has no forks yet. Unlike AddFork, the query
    // never pads the list.
    if (!slot || !slot->Forks || static_cast<std::size_t>(progress) >= slot->Forks->size()) return false;
    return ListContains((*slot->Forks)[static_cast<std::size_t>(progress)].forks, id);
}

// ---- bought things ----

void PurchasedItems::AddCloth(int index) {
    if (AddUnique(purchasedCloth, index)) engine::Log::Info("ADDED CLOTH " + std::to_string(index));
}
void PurchasedItems::AddHair(int index) { AddUnique(purchasedHair, index); }
void PurchasedItems::AddJewelry(int index) { AddUnique(purchasedJewelry, index); }
void PurchasedItems::AddType(int index) { AddUnique(purchasedType, index); }
void PurchasedItems::AddRoom(int index) {
    if (AddUnique(purchasedRooms, index)) engine::Log::Info("ADDED ROOM " + std::to_string(index));
}
void PurchasedItems::AddItem(const std::string& name) {
    if (AddUnique(purchasedItems, name)) engine::Log::Info("ADDED ITEM " + name);
}

bool PurchasedItems::AddCommand(int index) {
    // Creates a null list first, so the push_back below has a list to work on.
    common::EnsureList(purchasedCommands);
    if (ListContains(purchasedCommands, index)) return false;
    engine::Log::Info("ADDED COMMAND " + std::to_string(index));
    purchasedCommands->push_back(index);
    return true;
}

void PurchasedItems::AddSlotItem(int index, EBodySlot slot) {
    switch (slot) {
    case EBodySlot::CLOTH:
        AddCloth(index);
        break;
    case EBodySlot::HAIR:
        AddHair(index);
        break;
    case EBodySlot::ACCESSORY:
        AddJewelry(index);
        break;
    case EBodySlot::TYPE:
        AddType(index);
        break;
    // ROOM, UNUSABLE and CHARACTER end here and store nothing. GotSlotItem does answer for them,
    // from the lists that AddRoom and AddItem fill.
    default:
        break;
    }
}

bool PurchasedItems::GotCloth(int index) const {
    bool got = ListContains(purchasedCloth, index);
    engine::Log::Info("GOT CLOTH " + std::to_string(index) + " " + common::BoolText(got));
    return got;
}
bool PurchasedItems::GotHair(int index) const { return ListContains(purchasedHair, index); }
bool PurchasedItems::GotJewelry(int index) const { return ListContains(purchasedJewelry, index); }
bool PurchasedItems::GotType(int index) const { return ListContains(purchasedType, index); }
bool PurchasedItems::GotRoom(int index) const { return ListContains(purchasedRooms, index); }
bool PurchasedItems::GotCommand(int index) const { return ListContains(purchasedCommands, index); }
bool PurchasedItems::GotItem(const std::string& name) const { return ListContains(purchasedItems, name); }

// The slot decides which argument counts: UNUSABLE and CHARACTER items are looked up by itemName
// and ignore index, the other handled slots do the reverse. Slots without a list, such as EMO,
// give false.
bool PurchasedItems::GotSlotItem(int index, EBodySlot slot, const std::string& itemName) const {
    switch (slot) {
    case EBodySlot::UNUSABLE:
    case EBodySlot::CHARACTER:
        return GotItem(itemName);
    case EBodySlot::CLOTH:
        return GotCloth(index);
    case EBodySlot::HAIR:
        return GotHair(index);
    case EBodySlot::ACCESSORY:
        return GotJewelry(index);
    case EBodySlot::ROOM:
        return GotRoom(index);
    case EBodySlot::TYPE:
        return GotType(index);
    default:
        return false;
    }
}

// A lookup that can change the record: an unknown id adds an entry owning cloth 0 and haircut 0.
// An entry whose id is null is never matched.
NPCAvalibleItems& PurchasedItems::GetNPCAvalibleItems(const std::string& id) {
    auto& entries = common::EnsureList(npcAvalibleItems);
    for (auto& entry : entries) {
        if (entry.id == id) return entry;
    }
    return entries.emplace_back(id);
}

// Only looks and creates no entry, so an unknown character owns nothing, not even item 0. After
// GetNPCAvalibleItems has added the character, item 0 is owned for both HAIR and CLOTH.
bool PurchasedItems::GotNPCItem(const std::string& id, EBodySlot slot, int item_id) const {
    if (!npcAvalibleItems) return false;
    auto found = std::find_if(npcAvalibleItems->begin(), npcAvalibleItems->end(),
                              [&](const NPCAvalibleItems& entry) { return entry.id == id; });
    if (found == npcAvalibleItems->end()) return false;
    switch (slot) {
    case EBodySlot::HAIR:
        return ListContains(found->avalibleHaircuts, item_id);
    case EBodySlot::CLOTH:
        return ListContains(found->avalibleClothes, item_id);
    default:
        return false;
    }
}
