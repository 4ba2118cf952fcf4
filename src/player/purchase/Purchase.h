#pragma once
#include <cstdint>
#include <functional>

// The one road of every purchase (the choice carousel, the menu of priced options, the look
// panel, the save slots; the wardrobe, the shop and promo codes as they come): what was bought
// goes into the record first, then the price is taken through Player::AddCoins, whose one
// whole-record save carries all of it. A save that fails or is cut off so never leaves the coins
// taken without what they paid for, nor the other way round.
struct Purchase {
    // A price of 0 or less is always affordable, whatever the balance. Prices are wide, so a total
    // of several can be summed without wrapping: one past what the coins hold is not affordable.
    static bool Affordable(std::int64_t price);
    // Runs `bought` (it changes the record in play and saves nothing), then takes the price, which
    // the caller found affordable. A price of 0 or less takes nothing, and the save is still made.
    static void Make(std::int64_t price, const std::function<void()>& bought);
};
