/*
 * Checks the hero's drawer, which combines saved looks with temporary ones. Outfit, hair and
 * accessories are saved positions in the catalogue db unless a temporary pick is set, while body
 * and face follow the saved body type, currentRace, through several fallbacks. Tests change the
 * saved data or the drawer's lists and ask again without any reload, so values must be read at the
 * time of the call. Redraws arrive through the static event OnCharacterRedraw, which a destroyed
 * drawer has to leave.
 */
#include "story/assets/characters/ExtendedHero.h"

#include <gtest/gtest.h>

#include "story/assets/characters/HeroFixture.h"
#include "story/scene/CharacterUI.h"

namespace {

using ExtendedHeroTest = HeroTest<ExtendedHero>;

TEST_F(ExtendedHeroTest, BodyFollowsTheBodyTypeOnlyWithSeveralAtlases) {
    const auto p0 = Picture("hero0"), p1 = Picture("hero1");
    // The saved body type picks the portrait only when there are two or more atlases: with one
    // atlas, type 1 still shows portrait 0. With two atlases and two portraits, 5 and -1 are out
    // of range and give no body and a log line, not portrait 0.
    struct Case {
        const char* what;
        int atlases;
        int race;
        std::shared_ptr<engine::Sprite> body;
        bool logs;
    } cases[] = {
        {"one atlas, any body type", 1, 1, p0, false},
        {"no atlas", 0, 1, p0, false},
        {"two atlases, body type 1", 2, 1, p1, false},
        {"two atlases, body type 0", 2, 0, p0, false},
        {"saved body type past the portraits", 2, 5, nullptr, true},
        {"negative saved body type", 2, -1, nullptr, true},
    };
    character->portraits = {p0, p1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        // Only the number of atlases counts here, so one atlas without faces is repeated.
        drawer->atlas.assign(static_cast<std::size_t>(c.atlases), Faces("a", {}));
        data.currentRace = c.race;
        EXPECT_EQ(drawer->GetCharacterElements(nullptr, "").race, c.body);
        EXPECT_EQ(log.Mentions("body-type portrait position"), c.logs);
    }

    character->portraits.clear(); // no portraits: the catalogue's body type picture
    data.currentRace = 2;
    EXPECT_EQ(drawer->GetCharacterElements(nullptr, "").race, db.typeAssets[2]->sprite);
}

TEST_F(ExtendedHeroTest, TemporaryLooksOverrideTheBoughtOnesUntilCleared) {
    const auto tux = Picture("tux"), wig = Picture("wig"), crown = Picture("crown");
    drawer->tempClothSprites = {tux};
    auto ce = drawer->GetCharacterElements(nullptr, "");
    EXPECT_EQ(ce.cloth, db.clothAssets[1]->sprite);
    EXPECT_EQ(ce.hair, db.hairAssets[0]->sprite);
    EXPECT_EQ(ce.jewelry, db.accessoryAssets[2]->sprite);
    EXPECT_EQ(ce.material, nullptr);

    // A name must be among the candidates, as tux is; a picture need not be, and wig and crown are
    // in no list.
    drawer->SetTempCloth(std::string("tux"));
    drawer->SetTempHair(ICharacterDrawer::Picture(wig));
    drawer->SetTempAcessory(ICharacterDrawer::Picture(crown));
    ce = drawer->GetCharacterElements(nullptr, "");
    EXPECT_EQ(ce.cloth, tux);
    EXPECT_EQ(ce.hair, wig);
    EXPECT_EQ(ce.jewelry, crown);

    // Clearing a pick brings back the saved look, not an empty layer: the outfit is catalogue item
    // 1 again. The accessory ends up null only because its saved position is set to -1 as well.
    drawer->SetTempCloth(std::string("NULL"));
    drawer->SetTempAcessory(std::string("none"));
    data.currentJewelry = -1;
    ce = drawer->GetCharacterElements(nullptr, "");
    EXPECT_EQ(ce.cloth, db.clothAssets[1]->sprite);
    EXPECT_EQ(ce.jewelry, nullptr);
}

TEST_F(ExtendedHeroTest, SubSlotAccessoriesComeFromTheSavedMapInItsOrder) {
    // The result follows insertion order: neck gives item 2, then hand gives item 0. A map sorted
    // by key would put hand first and fail. Head at -1 and the unknown 9 are left out altogether,
    // not added as null entries.
    auto& worn = *data.CurrentJewelryDic;
    worn["neck"] = 2;
    worn["head"] = -1; // nothing worn there
    worn["hand"] = 0;
    worn["lost"] = 9; // the catalogue has no such item
    const auto ce = drawer->GetCharacterElements(nullptr, "");
    EXPECT_EQ(ce.JewerlyAssets,
              (std::vector<std::shared_ptr<StoryAsset>>{db.accessoryAssets[2], db.accessoryAssets[0]}));
}

TEST_F(ExtendedHeroTest, EmotionRules) {
    // Several atlases have a face called smile, so the checks compare pictures to see which atlas
    // was used.
    db.typeAssets[0]->Altas = Faces("own0", {"smile", "Angry(Clone)"});
    drawer->atlas = {Faces("atlas0", {"smile"}), Faces("atlas1", {"smile", "cry"}), Faces("atlas2", {"smile"})};
    auto from = [&](const auto& atlas, const char* name) { return atlas->GetSprite(name); };

    data.currentRace = 0; // its body type has its own atlas
    EXPECT_EQ(drawer->GetEmotion("smile"), from(db.typeAssets[0]->Altas, "smile"));
    // The exact name is missing and this is logged as an error, yet the looser match still returns
    // a face, so an error in the log does not mean an empty one.
    log.Clear();
    EXPECT_EQ(drawer->GetEmotion("angry"), from(db.typeAssets[0]->Altas, "Angry(Clone)")); // copy name, any case
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Not found emotion angry"));
    EXPECT_EQ(drawer->GetEmotion("laugh"), nullptr);

    data.currentRace = 1; // the atlas at the body type's id
    EXPECT_EQ(drawer->GetEmotion("cry"), from(drawer->atlas[1], "cry"));

    // Atlas 2 exists but has no cry, so getting that face for body type 2 proves that atlas 1 was
    // used.
    drawer->IsNPC = true; // a secondary character on body type 2 uses its parent's atlas
    data.currentRace = 2;
    EXPECT_EQ(drawer->GetEmotion("cry"), from(drawer->atlas[1], "cry"));
    drawer->IsNPC = false;

    data.currentRace = 7; // no such body type: the atlas at the saved position, checked
    log.Clear();
    EXPECT_EQ(drawer->GetEmotion("smile"), nullptr);
    EXPECT_TRUE(log.Mentions("emotion atlas position 7"));

    drawer->atlas.clear(); // no atlases: the emotion list
    drawer->emotions = {Picture("cry")};
    data.currentRace = 1;
    EXPECT_EQ(drawer->GetEmotion("cry"), drawer->emotions[0]);

    EXPECT_EQ(drawer->GetCharacterElements(nullptr, "").emotion, nullptr); // an empty name shows no face
    drawer->GetCharacterElements(nullptr, "cry");
    // The requested name is remembered, so a later redraw can show the same face without being
    // told it.
    EXPECT_EQ(drawer->activeEmotion, "cry");
}

TEST_F(ExtendedHeroTest, AParentlessBodyTypePastTheAtlasesUsesTheSavedPositionChecked) {
    drawer->atlas = {Faces("atlas0", {"smile"})};
    // With a single atlas, position 1 is the first past the end. The result is null; atlas 0 is
    // not used in its place, although it has a smile.
    data.currentRace = 1; // body type 1 exists, atlas 1 does not, and it has no parent
    log.Clear();
    EXPECT_EQ(drawer->GetEmotion("smile"), nullptr);
    EXPECT_TRUE(log.Mentions("emotion atlas position 1"));
}

TEST_F(ExtendedHeroTest, ALookChangeRedrawsTheDialogOnlyWhileTheHeroSpeaks) {
    drawer->emotions = {Picture("smile")};
    auto& portrait = ShowDialog(character);
    // This call has to come before the event, which carries no emotion: the redraw takes smile
    // from here.
    drawer->GetCharacterElements(nullptr, "smile"); // the line being shown
    ExtendedHero::OnCharacterRedraw.Raise(true);
    EXPECT_EQ(portrait.ClothImage()->sprite, db.clothAssets[1]->sprite);
    EXPECT_EQ(portrait.EmotionImage()->sprite->name, "smile");

    // The saved outfit changes to item 0, so the portrait still showing item 1 proves that the
    // event was ignored.
    data.currentCloth = 0;
    Quillon::SayDialog::speakingCharacter.Reset(); // someone else speaks
    ExtendedHero::OnCharacterRedraw.Raise(true);
    EXPECT_EQ(portrait.ClothImage()->sprite, db.clothAssets[1]->sprite);

    // The event is static and outlives the drawer; a listener left in it would be called for a
    // destroyed component.
    drawer->Destroy();
    StepFrames(1);
    EXPECT_EQ(ExtendedHero::OnCharacterRedraw.Count(), 0u);
}

// The character generator adds one atlas per body type in body-type order: each body type, and one
// derived from it, smiles with its own atlas.
TEST_F(ExtendedHeroTest, AddedAtlasesServeTheirBodyTypesInOrder) {
    // AddAtlas appends, so the list must start empty for the positions to match body types 0 and
    // 1.
    drawer->atlas.clear();
    drawer->AddAtlas(Faces("slim", {"smile"}));
    drawer->AddAtlas(Faces("tall", {"smile"}));
    const auto slim = drawer->atlas[0]->sprites[0], tall = drawer->atlas[1]->sprites[0];
    // Body type 2 has no third atlas here and is derived from type 1, so it smiles with tall.
    const std::pair<int, std::shared_ptr<engine::Sprite>> cases[] = {{0, slim}, {1, tall}, {2, tall}};
    for (const auto& [race, face] : cases) {
        data.currentRace = race;
        EXPECT_EQ(drawer->GetEmotion("smile"), face) << "body type " << race;
    }
}

} // namespace
