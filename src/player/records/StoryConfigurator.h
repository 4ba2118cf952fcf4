#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

class PlayerData;
class PurchasedItems;

// The save slots a story offers in this scene: which exist, which are open from the start and what
// the others cost.
class StoryConfigurator : public engine::Component {
public:
    struct StorySlotConfig {
        int ID = 0;
        bool IsUnlocked = false;
        int Price = 0;
    };

    std::vector<StorySlotConfig> Slots;

    // Why a list of entries cannot be a story's slots, or empty when it can. An entry's ID is also its
    // position in the record's slot list and the selected index that picks it, so the IDs must run
    // 0, 1, 2, ... in order; prices are never negative; and slot 0, which a new record selects, is open.
    static std::string SlotsError(const std::vector<StorySlotConfig>& slots);

    // Gives a record without slots one slot per entry; an unlocked slot gets a fresh playthrough.
    // A configuration that SlotsError refuses is logged and gives nothing; false then.
    bool UpdateSlots(PurchasedItems& record) const;
    // The entry at position id, or null.
    const StorySlotConfig* GetConfig(int id) const;
    // Gives every story record of `record` without slots its slots and moves a legacy single save
    // into slot 0; the caller saves.
    void UpdateData(PlayerData& record) const;

    // The slots of a record made where no scene configures any: one open slot, id 0, so play is
    // still saved.
    static void GiveDefaultSlot(PurchasedItems& record);
};
