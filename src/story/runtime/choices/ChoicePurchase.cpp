/*
 * Turns a confirmed choice into entries in the open story's record, and answers what that record
 * already holds. Complete() puts its writes in a callback for Purchase::Make, with AddItem sorting
 * the item into lists by slot. Owns() builds names with the same KeptByName and KeptName that
 * AddItem uses, so storing and looking up have to change together, or a bought item would no
 * longer be found.
 */
#include "story/runtime/choices/ChoicePurchase.h"

#include "engine/Log.h"
#include "player/purchase/Purchase.h"
#include "player/records/PurchasedItems.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/current/Story.h"
#include "story/runtime/choices/Choice.h"

namespace Quillon {
namespace {

// Where an item of a slot goes: the playthrough's own list (none for rooms) and the record's bought
// list, by the item's id. Plain pictures and characters are kept by name instead.
struct SlotLists {
    void (Story::*playthrough)(int) = nullptr;
    void (PurchasedItems::*bought)(int) = nullptr;
};

// A slot without a case yields two null member pointers; AddItem tests each before calling through
// it, so such an item is stored nowhere.
SlotLists ListsFor(EBodySlot slot) {
    switch (slot) {
    case EBodySlot::CLOTH:
        return {&Story::AddCloth, &PurchasedItems::AddCloth};
    case EBodySlot::HAIR:
        return {&Story::AddHair, &PurchasedItems::AddHair};
    case EBodySlot::ACCESSORY:
        return {&Story::AddJewelry, &PurchasedItems::AddJewelry};
    case EBodySlot::ROOM:
        return {nullptr, &PurchasedItems::AddRoom};
    case EBodySlot::TYPE:
        return {&Story::AddType, &PurchasedItems::AddType};
    default:
        return {};
    }
}

// The item joins the playthrough's own list whether or not it was paid for, and the record's
// bought list when it was; an accessory brings the members of its group along.
void AddItem(PurchasedItems& record, const Choice& choice, EBodySlot slot, bool paid) {
    const StoryAsset& asset = *choice.asset;
    // These slots have no playthrough list, so an unpaid picture or character leaves nothing
    // behind here.
    if (ChoicePurchase::KeptByName(slot)) {
        if (paid) record.AddItem(ChoicePurchase::KeptName(choice, slot));
        return;
    }
    // Accessory 12 with group members 13 and 14 gives {12, 13, 14}, and both lists below receive
    // all three; null members are skipped.
    std::vector<int> ids{asset.id};
    if (slot == EBodySlot::ACCESSORY)
        for (const auto& member : asset.GroupSkins)
            if (member) ids.push_back(member->id);
    const SlotLists lists = ListsFor(slot);
    if (lists.playthrough) {
        Story& story = Story::Instance();
        for (int id : ids) (story.*lists.playthrough)(id);
    }
    if (paid && lists.bought)
        for (int id : ids) (record.*lists.bought)(id);
}

} // namespace

void ChoicePurchase::Complete() const {
    Purchase::Make(price, [this] {
        if (unlock) unlock();
        // Looked up after unlock has run, so the pointer is still good if unlock made the record
        // move.
        if (PurchasedItems* record = Record()) {
            if (item && item->asset) AddItem(*record, *item, slot, itemPaid);
            if (command) record->AddCommand(*command);
            if (element) record->Element = *element;
            if (fork) record->AddFork(*fork);
        } else if (item || command || fork) {
            // The -1 in the message means that the order had no command.
            engine::Log::Warning(
                engine::Log::Format("No open story to record the bought option {0}", command.value_or(-1)));
        }
    });
}

PurchasedItems* ChoicePurchase::Record() { return Story::Instance().purchaseItem(); }

std::string ChoicePurchase::PictureName(const Choice& choice) {
    auto sprite = choice.ChoiceSprite();
    return sprite ? sprite->name : std::string();
}

std::string ChoicePurchase::KeptName(const Choice& choice, EBodySlot slot) {
    if (!choice.asset) return {};
    // An empty picture name falls through to the asset's id, so a picture without a sprite still
    // has a name to be kept under.
    if (slot == EBodySlot::UNUSABLE)
        if (std::string name = PictureName(choice); !name.empty()) return name;
    return choice.asset->assetID;
}

bool ChoicePurchase::Owns(const Choice& choice, EBodySlot slot) {
    const PurchasedItems* record = Record();
    if (!record || !choice.asset) return false;
    const StoryAsset& asset = *choice.asset;
    // Asks with the asset's own slot, first under the slot's name and then under the asset's id;
    // either match is enough. The `slot` argument matters just for the lookup by name below.
    if (record->GotSlotItem(asset.id, asset.slot, EBodySlotName(asset.slot)) ||
        record->GotSlotItem(asset.id, asset.slot, asset.assetID))
        return true;
    if (KeptByName(slot)) {
        const std::string name = KeptName(choice, slot);
        return !name.empty() && record->GotItem(name);
    }
    return false;
}

bool ChoicePurchase::OwnsCommand(int commandId) {
    const PurchasedItems* record = Record();
    return record && record->GotCommand(commandId);
}

} // namespace Quillon
