/*
 * Gives story records their save slots from the scene's configuration and carries old single saves
 * over into the first slot. A record that already has slots is left alone, so repeated runs do not
 * add more.
 */
#include "player/StoryConfigurator.h"

#include "player/DBProcessor.h"
#include "player/Player.h"
#include "player/PurchasedItems.h"

namespace {
PurchasedItems::StorySlot MakeSlot(int id, bool unlocked) {
    PurchasedItems::StorySlot slot;
    slot.ID = id;
    slot.IsUnlocked = unlocked;
    // A locked slot keeps Data empty.
    if (unlocked) slot.Data.emplace();
    return slot;
}
} // namespace

void StoryConfigurator::UpdateSlots(PurchasedItems& record) const {
    if (record.Slots && !record.Slots->empty()) return;
    for (const auto& config : Slots) record.AddSlot(MakeSlot(config.ID, config.IsUnlocked));
}

const StoryConfigurator::StorySlotConfig* StoryConfigurator::GetConfig(int id) const {
    // With 3 entries, ids 0 to 2 give an entry; -1 and 3 give null.
    if (id < 0 || static_cast<std::size_t>(id) >= Slots.size()) return nullptr;
    return &Slots[static_cast<std::size_t>(id)];
}

void StoryConfigurator::UpdateData() const {
    for (PurchasedItems* record : Player::GetOrCreatePurchasedItems()) {
        if (record->Slots && !record->Slots->empty()) continue;
        UpdateSlots(*record);
        if (record->story && record->Slots && !record->Slots->empty()) {
            auto& first = record->Slots->front();
            // The old fields stay filled; the next run skips this record because it now has slots.
            first.Data = record->story;
            first.Forks = record->Forks;
            first.Progress = record->storyProgress;
        }
    }
    DBProcessor::SetPlayerData();
}

void StoryConfigurator::GiveDefaultSlot(PurchasedItems& record) {
    if (record.Slots && !record.Slots->empty()) return;
    record.AddSlot(MakeSlot(0, true));
}
