/*
 * Gives sprites their world size and their drawing order, which goes by layer first and by sorting
 * order within a layer.
 */
#include "engine/display/WorldSprite.h"

#include <array>
#include <cmath>

#include "engine/display/Placement.h"

namespace engine {
namespace {

// The drawing layers of the game's scenes, back to front.
constexpr std::array<const char*, 5> kLayers{"Background", "Default", "Characters", "Foreground", "Overlay"};

} // namespace

int WorldSprite::LayerRank(const std::string& layer) {
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (layer == kLayers[i]) return static_cast<int>(i);
    // An unlisted layer name ranks with "Default".
    return 1;
}

Vector2 WorldSprite::WorldSize() const {
    if (!sprite) return {};
    const Vector3 scale = Placement::WorldScaleOf(GetObject());
    // A mirrored sprite has a negative scale but still a positive size: width 3 at scale -2 gives
    // 6.
    return {sprite->width * std::abs(scale.x), sprite->height * std::abs(scale.y)};
}

bool WorldSprite::DrawsBefore(const WorldSprite& other) const {
    const int a = LayerRank(sortingLayer), b = LayerRank(other.sortingLayer);
    if (a != b) return a < b;
    return sortingOrder < other.sortingOrder;
}

} // namespace engine
