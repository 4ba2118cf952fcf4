#pragma once
#include <algorithm>
#include <memory>

#include "engine/Colour.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Sprite.h"

namespace engine {

// A picture on the interface. Whether it shows is the component's enabled flag (and its object's
// activity); the colour's alpha is its opacity. Sprites are shared assets, held by pointer to const.
class UiImage : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
    Colour colour = Colour::White();
    bool preserveAspect = false;
    bool raycastTarget = true;                // takes pointer hits
    std::shared_ptr<const Material> material; // none draws with the default material
    bool useSpriteMesh = false;               // draw the picture's own tight outline rather than its rectangle

    float Alpha() const { return colour.a; }
    void SetAlpha(float alpha) { colour.a = std::clamp(alpha, 0.0f, 1.0f); }
    // The part of the picture drawn, 0..1 (radial or bar fills).
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }
    bool IsShown() const { return IsActiveAndEnabled(); }

private:
    float fillAmount_ = 1;
};

} // namespace engine
