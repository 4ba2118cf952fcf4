/*
 * Tests StoryDB, which holds lists of StoryAsset items by slot, answers lookups by id, identity,
 * name and current playthrough, and parses default looks from strings of positions. Each test
 * starts from the same four filled lists, where an item's id equals its position, and changes what
 * it needs. The later tests cover creating, renumbering and clearing items, and the JSON form of
 * an empty price table.
 */
#include "story/assets/catalogue/StoryDB.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "engine/Host.h"
#include "player/Player.h"
#include "story/assets/current/StoriesService.h"
#include "story/assets/current/Story.h"
#include "support/CurrentStory.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

// Without a key the assetID is built from the id, so id 2 gives item2. No atlas is set, which the
// body type test relies on.
std::shared_ptr<StoryAsset> Item(EBodySlot slot, int id, std::string key = "") {
    auto a = std::make_shared<StoryAsset>();
    a->slot = slot;
    a->id = id;
    a->assetID = key.empty() ? "item" + std::to_string(id) : key;
    a->sprite = std::make_shared<engine::Sprite>();
    a->sprite->name = a->assetID;
    return a;
}

StoryDB::List Items(EBodySlot slot, int count) {
    StoryDB::List list;
    for (int i = 0; i < count; ++i) list.push_back(Item(slot, i));
    return list;
}

class StoryDBTest : public EngineTest {
protected:
    StoryDBTest() : db(host.CreateObject("DB").Add<StoryDB>()) {
        db.clothAssets = Items(EBodySlot::CLOTH, 3);
        db.hairAssets = Items(EBodySlot::HAIR, 3);
        // One fewer than in the other lists, so position 2 is valid for clothes, hair and types
        // but past the end here.
        db.accessoryAssets = Items(EBodySlot::ACCESSORY, 2);
        db.typeAssets = Items(EBodySlot::TYPE, 3);
    }
    LogCapture log;
    StoryDB& db;
};

TEST_F(StoryDBTest, DefaultAssetsTable) {
    struct Case {
        EBodySlot slot;
        std::string text;
        std::vector<int> ids; // ids of the items returned, in order
        bool logs;
    } cases[] = {
        {EBodySlot::CLOTH, "", {}, false},
        {EBodySlot::CLOTH, "2;0", {2, 0}, false},
        {EBodySlot::CLOTH, "1;1", {1, 1}, false},    // the same position twice gives the item twice
        {EBodySlot::HAIR, "0;;2", {0, 2}, true},     // an empty piece is a piece, skipped
        {EBodySlot::HAIR, "0;x;1", {0, 1}, true},    // not a number
        {EBodySlot::HAIR, "1;", {1}, true},          // trailing separator
        {EBodySlot::ACCESSORY, "1;2;-1", {1}, true}, // past the list, negative
        {EBodySlot::ACCESSORY, " 1", {}, true},      // blanks are not digits
        {EBodySlot::TYPE, "2", {2}, false},          // defaultType while Types is empty
        {EBodySlot::ROOM, "", {}, false},            // rooms have no default string
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        db.defaultCloth = db.defaultHair = db.defaultAccesory = db.defaultType = c.text;
        // The capture is not cleared between cases, so only growth in the line count shows that
        // this one logged.
        const auto before = log.Lines().size();
        std::vector<int> ids;
        for (const auto& a : db.GetDefaultAssets(c.slot)) ids.push_back(a->id);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(log.Lines().size() > before, c.logs);
    }
    // x is no number and 9 is past the three hairstyles, so both drop out while the rest keep
    // their order.
    db.defaultHair = "2;x;0;9";
    EXPECT_EQ(db.GetDefaultHairID(), (std::vector<int>{2, 0}));
    EXPECT_EQ(db.GetDefaults(EBodySlot::ROOM), "");
    EXPECT_EQ(db.GetDefaultJewelryID(), (std::vector<int>{0}));
}

// A non-empty Types takes the place of defaultType, so id 1 is not a candidate. The atlas is a
// condition of GetDefaultType alone: the table above gets type 2 from GetDefaultAssets although no
// item there has one.
TEST_F(StoryDBTest, DefaultBodyTypesComeFromTypesAndNeedAnAtlas) {
    db.Types = {2, 0};
    db.defaultType = "1";
    db.typeAssets[0]->Altas = std::make_shared<engine::SpriteAtlas>();
    db.typeAssets[2]->Altas = std::make_shared<engine::SpriteAtlas>();
    auto types = db.GetDefaultType();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0]->id, 0) << "in list order, not in Types order";
    EXPECT_EQ(types[1]->id, 2);
    db.typeAssets[2]->Altas = nullptr;
    EXPECT_EQ(db.GetDefaultType().size(), 1u);
}

TEST_F(StoryDBTest, LookupsByIdAndIdentity) {
    EXPECT_EQ(db.GetAsset(1, EBodySlot::CLOTH), db.clothAssets[1]);
    EXPECT_EQ(db.GetAsset(7, EBodySlot::CLOTH), nullptr);
    EXPECT_EQ(db.GetItemID(db.hairAssets[2], EBodySlot::HAIR), 2);
    EXPECT_EQ(db.FindAssetID(Item(EBodySlot::HAIR, 2), EBodySlot::HAIR), -1) << "an equal item is not the same item";
    db.DeleteStoryAsset(db.clothAssets[0]);
    EXPECT_EQ(db.clothAssets.size(), 2u);
    auto emo = Item(EBodySlot::EMO, 0);
    db.emoAssets = {emo};
    db.DeleteStoryAsset(emo);
    EXPECT_EQ(db.emoAssets.size(), 1u) << "only slots UNUSABLE to TYPE are removed from";
}

// GetSound searches sfx first and then music, while GetMusic and GetAudioClip look at music only.
// The two clips named door are separate objects, so the pointers show which list answered.
TEST_F(StoryDBTest, SoundFallsBackToMusic) {
    auto clip = [](std::string name) {
        auto c = std::make_shared<engine::AudioClip>();
        c->name = std::move(name);
        return c;
    };
    db.music = {clip("theme"), clip("door")};
    db.sfx = {clip("door"), clip("knock")};
    const struct {
        std::string name;
        std::shared_ptr<engine::AudioClip> sound, music;
    } cases[] = {
        {"door", db.sfx[0], db.music[1]},
        {"theme", db.music[0], db.music[0]},
        {"knock", db.sfx[1], nullptr},
        {"none", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db.GetSound(c.name), c.sound) << c.name;
        EXPECT_EQ(db.GetMusic(c.name), c.music) << c.name;
        EXPECT_EQ(db.GetAudioClip(c.name), c.music) << c.name;
    }
}

// Variable and character aliases are looked up separately: Love is a variable, so
// GetCharacterAlias does not find it.
TEST_F(StoryDBTest, Aliases) {
    EXPECT_TRUE(db.GetAliases().empty());
    db.variableAliases = {Item(EBodySlot::VARIABLE, 0, "Love"), Item(EBodySlot::VARIABLE, 1, "Trust")};
    db.characterAliases = {Item(EBodySlot::CHARACTER, 0, "Mia")};
    EXPECT_TRUE(db.GotAlias("Trust"));
    EXPECT_FALSE(db.GotAlias("trust")) << "exact, case-sensitive";
    EXPECT_EQ(db.GetAlias("Trust"), "Trust");
    EXPECT_EQ(db.GetAlias("Missing"), "") << "a missing alias gives empty text";
    EXPECT_EQ(db.GetAliasID("Trust"), 1);
    EXPECT_EQ(db.GetAliasID("Missing"), -1);
    EXPECT_EQ(db.GetVariableAliasByAlias("Love"), db.variableAliases[0]);
    EXPECT_TRUE(db.GotCharacterAlias("Mia"));
    EXPECT_EQ(db.GetCharacterAlias("Love"), nullptr);
}

TEST_F(StoryDBTest, CurrentLookFollowsTheBoundPlaythrough) {
    EXPECT_EQ(db.GetCurrentClothSprite(), nullptr) << "no story bound";
    // A reference into the bound playthrough: the getters see the edits below without any refresh
    // call.
    StoryData& data = *BindCurrentStory().HeroData();
    data.currentCloth = 2;
    data.currentHair = 9;
    data.currentRace = 1;
    data.currentJewelry = -1;
    EXPECT_EQ(db.GetCurrentClothSprite(), db.clothAssets[2]->sprite);
    EXPECT_EQ(db.GetCurrentHairSprite(), nullptr) << "an id no item has is no item";
    EXPECT_EQ(db.GetJewelrySprite(), nullptr);
    EXPECT_EQ(db.GetCurrentRaceSprite(), db.typeAssets[1]->sprite);
    EXPECT_TRUE(log.Contains("My type 1"));
    data.currentJewelry = 1;
    EXPECT_EQ(db.GetJewelrySprite(), db.accessoryAssets[1]->sprite);
}

TEST_F(StoryDBTest, AuthoringOperations) {
    db.roomAssets = Items(EBodySlot::ROOM, 1);
    // This list stays filled to the end of the test, as neither ClearSecondaryLists nor ClearLists
    // empties it.
    db.emoAssets = Items(EBodySlot::EMO, 1);
    db.ClearSecondaryLists();
    EXPECT_TRUE(db.roomAssets.empty());
    EXPECT_EQ(db.clothAssets.size(), 3u);

    // UpdateIDs numbers items by position, so the first goes from 5 back to 0.
    db.clothAssets[0]->id = 5;
    db.UpdateIDs();
    EXPECT_EQ(db.clothAssets[0]->id, 0);

    // An empty optional means no translation, and then the element's own text becomes the
    // description. Quotes and spaces are stripped in both cases, while assetID keeps the element's
    // text as written, as blue coat shows.
    StoryDB::Translate = [](const std::string& text) -> std::optional<std::string> {
        if (text == "red_dress") return "Red \"silk\" dress";
        return std::nullopt;
    };
    const auto elements =
        std::vector<std::shared_ptr<CharacterElement>>{std::make_shared<CharacterElement>("red_dress", nullptr),
                                                       std::make_shared<CharacterElement>("blue coat", nullptr)};
    // With true the new items go into an emptied array that is only returned; with false, below,
    // they are appended to the stored list, giving 3 + 2 = 5.
    auto fresh = db.CreateAssets(elements, EBodySlot::CLOTH, true);
    EXPECT_EQ(db.clothAssets.size(), 3u) << "a cleared array is not stored";
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0]->textDescription, "Redsilkdress");
    EXPECT_EQ(fresh[1]->textDescription, "bluecoat");
    EXPECT_EQ(fresh[1]->assetID, "blue coat");
    db.CreateAssets(elements, EBodySlot::CLOTH, false);
    EXPECT_EQ(db.clothAssets.size(), 5u);

    db.ClearLists();
    EXPECT_TRUE(db.clothAssets.empty());
    EXPECT_EQ(db.emoAssets.size(), 1u);
    EXPECT_EQ(StoryDB::GetSubpath(EBodySlot::CHARACTER), "Characters/");
    EXPECT_EQ(StoryDB::GetSubpath(EBodySlot::EMO), "Unusable/");
}

TEST_F(StoryDBTest, NewPriceTableHasEightEmptyLists) {
    // The dump is compared as text, so the order of the keys counts as well as their names. It is
    // not alphabetical, and slots such as EMO and VARIABLE have no key.
    const common::Json table = StoryAssets{};
    EXPECT_EQ(table.dump(),
              R"({"UNUSABLE":[],"CLOTH":[],"HAIR":[],"ACCESSORY":[],"ROOM":[],"CHARACTER":[],"TYPE":[],"CHOUSE":[]})");
    // The items the fixture puts in the asset lists do not enter this table, so the database's own
    // is as empty as a new one.
    EXPECT_EQ(common::Json(db.StoryAssets), table);
}

} // namespace
