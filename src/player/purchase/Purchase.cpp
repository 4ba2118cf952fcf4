#include "player/purchase/Purchase.h"

#include <algorithm>

#include "player/Player.h"

bool Purchase::Affordable(int price) { return price <= 0 || Player::Instance().ProceedIfEnoughCoins(price); }

void Purchase::Make(int price, const std::function<void()>& bought) {
    if (bought) bought();
    Player::Instance().AddCoins(-std::max(price, 0)); // the purchase's one save
}
