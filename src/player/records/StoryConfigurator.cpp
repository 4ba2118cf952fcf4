/*
 * Turns configured slot entries into the save slots of a story record. UpdateSlots has SlotsError
 * check the whole list before it adds the first slot, so a refused configuration leaves the record
 * as it was. UpdateData runs it over the story map and then carries an old single playthrough into
 * slot 0. Records that already have slots are passed over, so repeated calls add nothing.
 */
#include "player/records/StoryConfigurator.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "player/records/PlayerData.h"
#include "player/records/PurchasedItems.h"

namespace {
PurchasedItems::StorySlot MakeSlot(int id, bool unlocked) {
    PurchasedItems::StorySlot slot;
    slot.ID = id;
    slot.IsUnlocked = unlocked;
    if (unlocked) slot.Data.emplace();
    return slot;
}
} // namespace

std::string StoryConfigurator::SlotsError(const std::vector<StorySlotConfig>& slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& slot = slots[i];
        const std::string at = "slot entry " + std::to_string(i);
        // IDs 0, 2 fail at i = 1, because entry 1 has the ID 2.
        if (slot.ID != static_cast<int>(i))
            return at + " has the ID " + std::to_string(slot.ID) + "; the IDs must run 0, 1, 2, ... in order";
        if (slot.Price < 0) return at + " has a negative price " + std::to_string(slot.Price);
    }
    if (!slots.empty() && !slots.front().IsUnlocked) return "slot 0 is selected in a new story and must be unlocked";
    return {};
}

bool StoryConfigurator::UpdateSlots(PurchasedItems& record) const {
    if (record.Slots && !record.Slots->empty()) return true;
    if (const std::string error = SlotsError(Slots); !error.empty()) {
        engine::Log::Error("The slot configuration on " + GetObject().Name() + " gives no slots: " + error);
        return false;
    }
    // An empty configuration passes the check as well, so this loop can add nothing and the result
    // is still true.
    for (const auto& config : Slots) record.AddSlot(MakeSlot(config.ID, config.IsUnlocked));
    return true;
}

const StoryConfigurator::StorySlotConfig* StoryConfigurator::GetConfig(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= Slots.size()) return nullptr;
    return &Slots[static_cast<std::size_t>(id)];
}

void StoryConfigurator::UpdateData(PlayerData& record) const {
    if (!record.Stories) return;
    for (auto& [key, story] : *record.Stories) {
        if (story.Slots && !story.Slots->empty()) continue;
        UpdateSlots(story);
        // The slots are looked at again because UpdateSlots may have left the record without any,
        // and front() needs one.
        if (story.story && story.Slots && !story.Slots->empty()) {
            auto& first = story.Slots->front();
            first.Data = story.story;
            first.Forks = story.Forks;
            first.Progress = story.storyProgress;
        }
    }
}

void StoryConfigurator::GiveDefaultSlot(PurchasedItems& record) {
    if (record.Slots && !record.Slots->empty()) return;
    record.AddSlot(MakeSlot(0, true));
}
