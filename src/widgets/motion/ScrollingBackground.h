#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Vector.h"

// Scrolls its picture's texture sideways for ever; a renderer reads the offset of the texture
// `TextureName` from TextureOffset().
class ScrollingBackground : public engine::Component {
public:
    static constexpr const char* TextureName = "_MainTex";

    float scrollSpeed = 0;
    float offset = 0;
    std::shared_ptr<const engine::Material> material; // its picture's, taken when it starts

    engine::Vector2 TextureOffset() const { return {offset, 0}; }

protected:
    void OnStart() override;
    void OnUpdate() override;
};
