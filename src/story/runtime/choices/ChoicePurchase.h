#pragma once
#include <functional>
#include <optional>
#include <string>

#include "player/records/EBodySlot.h"

class PurchasedItems;

namespace Quillon {

struct Choice;

// Paying for a story choice, for the choice carousel (ChoiceMenu) and the menu of priced options
// (MenuDialog) alike: what the story record already owns, and what a confirmed choice records. The
// views decide what a choice costs and fill in an order; Complete() hands it to the one purchase
// road (Purchase), which records it and then takes the price in one save.
struct ChoicePurchase {
    // Taken through Player::AddCoins; a price of 0 or less takes nothing.
    int price = 0;
    // What the choice sets in the story beyond its item (a room's variable, the variable effects),
    // run just before the item is recorded, so the one save carries it too.
    std::function<void()> unlock;
    // A carousel item: it joins the playthrough's lists for its slot, and the record's bought lists
    // when paid for.
    const Choice* item = nullptr;
    EBodySlot slot = EBodySlot::UNUSABLE;
    bool itemPaid = false;
    // A Menu command bought, by item id.
    std::optional<int> command;
    // Kept as the record's `Element`.
    std::optional<int> element;
    // Recorded for the current episode.
    std::optional<std::string> fork;

    // Records the item, the command, `Element` and the fork, then takes the price; one save
    // carries the whole purchase.
    void Complete() const;

    // The open story's record, looked up on every use: a save or a new record may move it.
    static PurchasedItems* Record();
    // Whether the open story's record owns a carousel option's item (such an option is free).
    static bool Owns(const Choice& choice, EBodySlot slot);
    // Whether the open story's record lists a Menu command's option as bought.
    static bool OwnsCommand(int commandId);
    // The option's picture's name; empty without a picture.
    static std::string PictureName(const Choice& choice);
    // Plain pictures and characters are kept by name in the record's bought items, the rest by id.
    static bool KeptByName(EBodySlot slot) { return slot == EBodySlot::UNUSABLE || slot == EBodySlot::CHARACTER; }
    // That name: a picture's name (its item id when it has no picture, so it is still paid for
    // once), a character's item id.
    static std::string KeptName(const Choice& choice, EBodySlot slot);
};

} // namespace Quillon
