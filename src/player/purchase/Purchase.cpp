/*
 * Compares a price with the coins, and takes it only after the bought change has been made.
 */
#include "player/purchase/Purchase.h"

#include <algorithm>
#include <climits>

#include "player/Player.h"

bool Purchase::Affordable(std::int64_t price) { return price <= 0 || price <= Player::Instance().Coins(); }

void Purchase::Make(std::int64_t price, const std::function<void()>& bought) {
    if (bought) bought();
    // Clamped to 0..INT_MAX, so negating it cannot overflow.
    const auto taken = static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(price, 0), INT_MAX));
    Player::Instance().AddCoins(-taken); // the purchase's one save
}
