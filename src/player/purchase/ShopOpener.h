#pragma once
#include "common/Global.h"
#include <string>

#include "engine/Handle.h"

// The shop panel belongs to the app shell, above everything that opens it: the overlay, the menu of
// priced options, the "NoHearts" road, the slots, and the wardrobe, the shop and promo codes as
// they come. They all open it through this interface, which the shell's ShopScreen fills.
class ShopOpener {
public:
    virtual ~ShopOpener() = default;

    // The panel in use: the first that woke. Empty when none has.
    static inline common::Global<engine::Handle<ShopOpener>> current;

    // Opens the panel in use on its "Energy" page; false, with nothing shown, when there is none.
    static bool Open() {
        ShopOpener* shop = current.Get();
        if (shop) shop->OpenShop("Energy");
        return shop != nullptr;
    }

    // Every caller passes "Energy".
    virtual void OpenShop(const std::string& energy) = 0;
};
