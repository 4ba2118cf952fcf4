#pragma once
#include <memory>
#include <vector>

#include "engine/Sprite.h"

namespace engine {
class UiImage;
}

// A panel whose pictures a skin can replace: a skin loader hands it the skin's pictures in the
// panel's own order.
class IUIElement {
public:
    virtual ~IUIElement() = default;
    virtual void LoadUI(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites) = 0;

    // Puts `sprite` on `image` only when both exist, so a skin that lacks a picture (or a panel that
    // lacks an image) keeps what the panel had.
    static void LoadIfAvalible(const std::shared_ptr<const engine::Sprite>& sprite, engine::UiImage* image);
};
