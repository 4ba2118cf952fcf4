#pragma once
#include "common/Global.h"
#include <string>

#include "engine/Handle.h"

// The shop panel belongs to the app shell, above the story; a menu option the player cannot pay for
// opens it through this interface (the shell's ShopScreen is the one).
class ShopOpener {
public:
    virtual ~ShopOpener() = default;

    // The panel in use: the first that woke. Empty when none has (callers test it).
    static inline common::Global<engine::Handle<ShopOpener>> current;

    // Every caller passes "Energy".
    virtual void OpenShop(const std::string& energy) = 0;
};
