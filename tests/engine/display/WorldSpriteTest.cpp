/*
 * Checks when a world sprite is shown, how large it is in the world and which of two sprites is
 * drawn first. It needs a picture and an enabled component to show. Its size is the picture's size
 * times the scales of its object and parents, without their signs, and drawing order compares
 * layers before orders.
 */
#include "engine/display/WorldSprite.h"

#include <gtest/gtest.h>

#include "engine/display/Placement.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class WorldSpriteTest : public EngineTest {};

TEST_F(WorldSpriteTest, ShowsOnlyWithAPictureWhileActiveAndEnabled) {
    auto& picture = host.CreateObject("bg").Add<WorldSprite>();
    EXPECT_FALSE(picture.IsShown());
    picture.sprite = std::make_shared<Sprite>(Sprite{"room", 100, 50, "", ""});
    EXPECT_TRUE(picture.IsShown());
    picture.Enable(false);
    EXPECT_FALSE(picture.IsShown());
    // Alpha above 1 is held at 1.
    picture.SetAlpha(2);
    EXPECT_EQ(picture.Alpha(), 1);
}

TEST_F(WorldSpriteTest, WorldSizeFollowsTheScaleOfItsObjectAndParentsWhateverTheMirroring) {
    auto& parent = host.CreateObject("holder");
    Placement::Of(parent).localScale = {2, 2, 1};
    auto& object = host.CreateObject("bg", &parent);
    Placement::Of(object).localScale = {-1.5f, 1, 1};
    auto& picture = object.Add<WorldSprite>();
    // Without a picture the size is zero, whatever the scale.
    EXPECT_EQ(picture.WorldSize(), (Vector2{0, 0}));
    picture.sprite = std::make_shared<Sprite>(Sprite{"room", 100, 50, "", ""});
    // Width is 100 × 2 × 1.5 = 300 with the mirroring sign dropped, and height is 50 × 2 × 1 =
    // 100.
    EXPECT_EQ(picture.WorldSize(), (Vector2{300, 100}));
}

TEST_F(WorldSpriteTest, DrawOrderIsLayerThenOrderAndUnknownLayersDrawWithDefault) {
    auto make = [&](const char* layer, int order) -> WorldSprite& {
        auto& s = host.CreateObject(layer).Add<WorldSprite>();
        s.sortingLayer = layer;
        s.sortingOrder = order;
        return s;
    };
    auto& back = make("Background", 50);
    auto& plain = make("Default", 0);
    // "Clouds" is no known layer, so it ranks as Default with order 1: after plain at 0, but
    // before Foreground even at -5.
    auto& odd = make("Clouds", 1);
    auto& front = make("Foreground", -5);
    EXPECT_TRUE(back.DrawsBefore(plain));
    EXPECT_TRUE(plain.DrawsBefore(odd));
    EXPECT_FALSE(odd.DrawsBefore(plain));
    EXPECT_TRUE(odd.DrawsBefore(front));
    EXPECT_FALSE(front.DrawsBefore(back));
}

} // namespace
