#include "shell/ShopScreen.h"

#include "engine/Object.h"

void ShopScreen::OnWake() {
    if (!_instance) _instance = GetHandle<ShopScreen>();
}

void ShopScreen::OpenShop(const std::string& /*energy*/) { GetObject().Activate(true); }
