#pragma once
#include <functional>
#include <optional>
#include <string>

#include "player/EBodySlot.h"

class PurchasedItems;

namespace Quillon {

struct Choice;

// Paying for a story choice, for the choice carousel (ChoiceMenu) and the menu of priced options
// (MenuDialog) alike: whether the coins pay, what the story record already owns, and the one order
// in which a confirmed choice is paid for and recorded. The views decide what a choice costs and
// fill in an order; Complete() runs its steps, so the order of paying and saving lives here alone.
struct ChoicePurchase {
    // Taken through Player::Coins (a whole-record save); none leaves the coins, and that save, out.
    std::optional<int> coins;
    // What the choice sets in the story beyond its item (a room's variable), run just before the
    // item is recorded.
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
    // Recorded for the current episode (a whole-record save when new).
    std::optional<std::string> fork;
    // The carousel saves when its fork was already known, so the item and `Element` still go out.
    bool saveWhenForkKnown = false;

    void Complete() const;

    // The open story's record, looked up on every use: a save or a new record may move it.
    static PurchasedItems* Record();
    static bool Affordable(int price);
    // Whether the open story's record owns a carousel option's item (such an option is free).
    static bool Owns(const Choice& choice, EBodySlot slot);
    // Whether the open story's record lists a Menu command's option as bought.
    static bool OwnsCommand(int commandId);
    // A plain picture is recorded by its picture's name.
    static std::string PictureName(const Choice& choice);
};

} // namespace Quillon
