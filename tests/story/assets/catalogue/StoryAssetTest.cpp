/*
 * Tests which picture a StoryAsset shows for the hero's body type. GetSprite searches Content, a
 * list of body type and picture pairs, and falls back to the asset's own sprite when none fits.
 * One form takes the race and the catalogues as arguments; the other finds the race in the current
 * story and the catalogues in the scene. A last test covers a CharacterElement's position in a
 * list.
 */
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/characters/CharacterElement.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "engine/Host.h"
#include "player/Player.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/catalogue/WardrobeDB.h"
#include "story/assets/current/StoriesService.h"
#include "support/EngineTest.h"

namespace {

std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

std::shared_ptr<StoryAsset> BodyType(int id, std::shared_ptr<StoryAsset> parent = nullptr) {
    auto t = std::make_shared<StoryAsset>();
    t->slot = EBodySlot::TYPE;
    t->id = id;
    t->Parent = std::move(parent);
    return t;
}

class StoryAssetTest : public EngineTest {
protected:
    StoryAssetTest() {
        // Body types: 0 and 1 are bases, 2 derives from 1. The catalogue lists them by id.
        types = {BodyType(0), BodyType(1)};
        types.push_back(BodyType(2, types[1]));
        item.sprite = Picture("default");
    }

    // The service is registered before GetStoryData, which is static and takes no service as an
    // argument. The ASSERT leaves only this helper, so a failure here does not stop the calling
    // test.
    void SetRace(int race) {
        auto service = std::make_shared<StoriesService>();
        Cover cover;
        cover.name = "QY_Cover";
        service->SetCurrentCover(cover);
        Service<StoriesService>::Set(service);
        StoryData* data = StoriesService::GetStoryData();
        ASSERT_NE(data, nullptr);
        data->currentRace = race;
    }

    StoryDB::List types;
    StoryAsset item;
};

// The first entry in list order whose body type is the race's own or its parent wins; an exact
// match has no priority. With race 2, whose parent is 1, the order 1, 2 gives base1 and the order
// 2, 1 gives type2.
TEST_F(StoryAssetTest, VariantRuleTable) {
    const auto forBase1 = Picture("base1"), forType2 = Picture("type2"), forType0 = Picture("type0");
    using Variants = std::vector<StoryAsset::ContentAsset>;
    const struct {
        const char* what;
        Variants content;
        int race;
        std::shared_ptr<engine::Sprite> expected;
    } cases[] = {
        {"no variants", {}, 2, item.sprite},
        {"variant for the body type itself", {{types[0], forType0}}, 0, forType0},
        {"only the parent's variant", {{types[1], forBase1}}, 2, forBase1},
        {"parent's listed first wins", {{types[1], forBase1}, {types[2], forType2}}, 2, forBase1},
        {"own listed first wins", {{types[2], forType2}, {types[1], forBase1}}, 2, forType2},
        {"no variant for this body type", {{types[0], forType0}}, 1, item.sprite},
        {"body type the catalogue lacks", {{types[0], forType0}}, 7, item.sprite},
        {"a variant without a body type is skipped", {{nullptr, forType2}, {types[1], forBase1}}, 1, forBase1},
    };
    for (const auto& c : cases) {
        item.Content = c.content;
        EXPECT_EQ(item.GetSprite(c.race, {&types}), c.expected) << c.what;
    }
}

TEST_F(StoryAssetTest, LooksUpTheCurrentBodyTypeInTheScenesCatalogues) {
    const auto forType2 = Picture("type2");
    item.Content = {{types[2], forType2}};
    SetRace(2);
    // The race is already 2 and a matching variant exists, so only the missing catalogue forces
    // the default.
    EXPECT_EQ(item.GetSprite(), item.sprite) << "neither catalogue (the menu): the default picture";

    engine::Object& wardrobe = host.CreateObject("Wardrobe");
    wardrobe.Add<WardrobeDB>().typeAssets = types;
    EXPECT_EQ(item.GetSprite(), forType2) << "the wardrobe scene's catalogue";

    // An episode catalogue without body type 2 falls through to the wardrobe's list.
    auto& db = host.CreateObject("DB").Add<StoryDB>();
    db.typeAssets = {types[0]};
    EXPECT_EQ(item.GetSprite(), forType2);
    db.typeAssets = {types[0], types[1], BodyType(2)};
    // Both catalogues hold a type 2, but only the wardrobe's has parent 1. Had that one been used,
    // the entry for types[1] would match first and give the other picture, so forType2 shows that
    // the episode catalogue is asked first.
    item.Content = {{types[1], Picture("none")}, {db.typeAssets[2], forType2}};
    EXPECT_EQ(item.GetSprite(), forType2) << "the episode catalogue's body type has no parent";
}

// The only variant is for type 0, so treating a missing story as race 0 would show it instead of
// the default.
TEST_F(StoryAssetTest, WithoutACurrentStoryTheDefaultPictureShows) {
    item.Content = {{types[0], Picture("type0")}};
    host.CreateObject("DB").Add<StoryDB>().typeAssets = types;
    EXPECT_EQ(item.GetSprite(), item.sprite);
}

TEST(CharacterElementTest, DatabaseIdIsPositionOfThatElement) {
    auto a = std::make_shared<CharacterElement>("a", nullptr);
    // Same name and picture as a, but another object: the search goes by identity and gives -1.
    auto b = std::make_shared<CharacterElement>("a", nullptr);
    std::vector<std::shared_ptr<CharacterElement>> list{a};
    EXPECT_EQ(a->GetDatabaseID(list), 0);
    EXPECT_EQ(b->GetDatabaseID(list), -1);
}

} // namespace
