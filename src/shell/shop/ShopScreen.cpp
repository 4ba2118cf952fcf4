#include "shell/shop/ShopScreen.h"

#include "engine/Object.h"

void ShopScreen::OnWake() {
    if (!_instance.Claim(*this)) return; // the first one wins
    ShopOpener::current = _instance;
}

void ShopScreen::OpenShop(const std::string& /*energy*/) { GetObject().Activate(true); }
