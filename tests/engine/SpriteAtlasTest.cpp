/*
 * Checks lookup, listing and counting on one in-memory atlas whose entries include a null and a
 * repeated name.
 */
#include "engine/SpriteAtlas.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(SpriteAtlasTest, LooksUpListsAndCountsItsPicturesSkippingEmptyEntries) {
    SpriteAtlas atlas{"emotions",
                      {std::make_shared<Sprite>(Sprite{"smile", 1, 1, "emotions", ""}), nullptr,
                       std::make_shared<Sprite>(Sprite{"angry", 1, 1, "emotions", ""}),
                       std::make_shared<Sprite>(Sprite{"smile", 2, 2, "emotions", ""})}};
    EXPECT_EQ(atlas.GetSprite("smile"), atlas.sprites[0]) << "the first of a name wins";
    EXPECT_EQ(atlas.GetSprite("Smile"), nullptr) << "names match exactly";
    EXPECT_FALSE(atlas.HasSprite("sad"));
    EXPECT_EQ(atlas.SpriteCount(), 3u);
    EXPECT_EQ(atlas.SpriteNames(), (std::vector<std::string>{"smile", "angry", "smile"}));
    // The entries are smile, null, angry, smile. Dropping the null leaves three, with angry at
    // index 0 + 1 and the second smile moved from index 3 to 2.
    EXPECT_EQ(atlas.GetSprites()[1], atlas.sprites[2]);
}

} // namespace
