#pragma once
#include <algorithm>
#include <memory>
#include <string>

#include "engine/Colour.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/Vector.h"

namespace engine {

// A picture placed in the scene (a background, a scenery piece), as opposed to an interface image.
// It shows while it is active and enabled and has a picture; the colour's alpha is its opacity.
// Pictures sort by layer (back to front: "Background", "Default", "Characters", "Foreground",
// "Overlay"; any other name draws with "Default"), then by order within the layer; a renderer breaks
// remaining ties by the objects' order in the scene. Where it sits is its object's Placement.
class WorldSprite : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
    Colour colour = Colour::White();
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    std::shared_ptr<const Material> material; // none draws with the default material

    // Tween-friendly accessors.
    engine::Colour GetColour() const { return colour; }
    void SetColour(engine::Colour c) { colour = c; }
    float Alpha() const { return colour.a; }
    void SetAlpha(float alpha) { colour.a = std::clamp(alpha, 0.0f, 1.0f); }

    bool IsShown() const { return sprite && IsActiveAndEnabled(); }
    // The picture's size in pixels times the world scale of its object; zero without a picture.
    Vector2 WorldSize() const;
    // Whether this one draws before (under) `other`.
    bool DrawsBefore(const WorldSprite& other) const;
    // The position of a layer name in the drawing order; unknown layers draw with "Default".
    static int LayerRank(const std::string& layer);
};

} // namespace engine
