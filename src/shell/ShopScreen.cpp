/*
 * Makes a waking shop panel the shared one unless one is already set, and shows it on request.
 */
#include "shell/ShopScreen.h"

#include "engine/Object.h"

void ShopScreen::OnWake() {
    if (_instance) return;
    _instance = GetHandle<ShopScreen>();
    ShopOpener::current = _instance;
}

void ShopScreen::OpenShop(const std::string& /*energy*/) { GetObject().Activate(true); }
