#pragma once
#include "engine/SingleInstance.h"
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "player/purchase/ShopOpener.h"

// The shop panel: its single instance and its opening, which the currency counters and the overlay
// call. The pages and the sliding body are not in this type.
class ShopScreen : public engine::Component, public ShopOpener {
public:
    static inline engine::SingleInstance<ShopScreen> _instance;
    // The panel in use; null when no shop panel has woken (callers test it).
    static ShopScreen* Instance() { return _instance.Get(); }

    // Shows the panel. Every caller passes "Energy".
    void OpenShop(const std::string& energy) override;

protected:
    void OnWake() override;
};
