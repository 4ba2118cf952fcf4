#pragma once
#include <vector>

#include "engine/Component.h"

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

    // Gives a record without slots one slot per entry; an unlocked slot gets a fresh playthrough.
    void UpdateSlots(PurchasedItems& record) const;
    // The entry at position id, or null.
    const StorySlotConfig* GetConfig(int id) const;
    // Gives every stored story record without slots its slots, moves a legacy single save into slot
    // 0, then saves the whole record.
    void UpdateData() const;

    // The slots of a record made where no scene configures any: one open slot, id 0, so play is
    // still saved.
    static void GiveDefaultSlot(PurchasedItems& record);
};
