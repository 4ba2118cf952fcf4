#include "story/runtime/choices/ChoicePurchase.h"

#include "engine/Log.h"
#include "player/DBProcessor.h"
#include "player/Player.h"
#include "player/PurchasedItems.h"
#include "story/assets/Story.h"
#include "story/assets/StoryAsset.h"
#include "story/runtime/choices/Choice.h"

namespace Quillon {
namespace {

// The item joins the playthrough's own lists whether or not it was paid for, and the record's
// bought lists when it was.
void AddItem(PurchasedItems& record, const Choice& choice, EBodySlot slot, bool paid) {
    const StoryAsset& asset = *choice.asset;
    Story& story = Story::Instance();
    switch (slot) {
    case EBodySlot::UNUSABLE:
        if (paid) record.AddItem(ChoicePurchase::PictureName(choice));
        break;
    case EBodySlot::CLOTH:
        story.AddCloth(asset.id);
        if (paid) record.AddCloth(asset.id);
        break;
    case EBodySlot::HAIR:
        story.AddHair(asset.id);
        if (paid) record.AddHair(asset.id);
        break;
    case EBodySlot::ACCESSORY:
        story.AddJewelry(asset.id);
        for (const auto& member : asset.GroupSkins)
            if (member) story.AddJewelry(member->id);
        if (paid) {
            record.AddJewelry(asset.id);
            for (const auto& member : asset.GroupSkins)
                if (member) record.AddJewelry(member->id);
        }
        break;
    case EBodySlot::ROOM:
        if (paid) record.AddRoom(asset.id);
        break;
    case EBodySlot::CHARACTER:
        if (paid) record.AddItem(asset.assetID);
        break;
    case EBodySlot::TYPE:
        story.AddType(asset.id);
        if (paid) record.AddType(asset.id);
        break;
    default: break;
    }
}

} // namespace

void ChoicePurchase::Complete() const {
    if (coins) {
        Player& player = Player::Instance();
        player.Coins(player.Coins() - *coins);
    }
    if (unlock) unlock();

    PurchasedItems* record = Record();
    if (item || command) {
        if (!record) {
            engine::Log::Warning(engine::Log::Format("No open story to record the bought option {0}", command.value_or(-1)));
        } else {
            if (item && item->asset) AddItem(*record, *item, slot, itemPaid);
            if (command) record->AddCommand(*command);
        }
    }
    if (record && element) record->Element = *element;

    if (fork) {
        record = Record(); // a save above may have moved it
        if (!record) return;
        const bool known = record->GotFork(*fork);
        record->AddFork(*fork);
        if (known && saveWhenForkKnown) DBProcessor::SetPlayerData();
    }
}

PurchasedItems* ChoicePurchase::Record() { return Story::Instance().purchaseItem(); }

bool ChoicePurchase::Affordable(int price) { return Player::Instance().ProceedIfEnoughCoins(price); }

std::string ChoicePurchase::PictureName(const Choice& choice) {
    auto sprite = choice.ChoiceSprite();
    return sprite ? sprite->name : std::string();
}

bool ChoicePurchase::Owns(const Choice& choice, EBodySlot slot) {
    const PurchasedItems* record = Record();
    if (!record || !choice.asset) return false;
    const StoryAsset& asset = *choice.asset;
    if (record->GotSlotItem(asset.id, asset.slot, EBodySlotName(asset.slot)) ||
        record->GotSlotItem(asset.id, asset.slot, asset.assetID))
        return true;
    if (slot == EBodySlot::UNUSABLE) {
        const std::string name = PictureName(choice);
        return !name.empty() && record->GotItem(name);
    }
    if (slot == EBodySlot::CHARACTER) return record->GotItem(asset.assetID);
    return false;
}

bool ChoicePurchase::OwnsCommand(int commandId) {
    const PurchasedItems* record = Record();
    return record && record->GotCommand(commandId);
}

} // namespace Quillon
