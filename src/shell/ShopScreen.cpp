#include "shell/ShopScreen.h"

#include "engine/Object.h"

void ShopScreen::OnWake() {
    _instance.Claim(*this); // the first one wins
}

void ShopScreen::OpenShop(const std::string& /*energy*/) { GetObject().Activate(true); }
