/*
 * Checks a drawer that swaps outfit, body and face for flashback pictures while the story variable
 * named by flashbackKey holds the text True. The fixture gives it both a flashback set and an
 * ordinary one, so a test can tell which was used. Tests set the variable with SetFlag, then ask
 * GetCharacterElements for the looks or call Redraw.
 */
#include "story/assets/characters/CustomFlashbackCharacter.h"

#include <gtest/gtest.h>

#include "story/assets/characters/HeroFixture.h"

namespace {

class CustomFlashbackCharacterTest : public HeroTest<CustomFlashbackCharacter> {
protected:
    CustomFlashbackCharacterTest() {
        drawer->flashbackKey = "Past";
        drawer->flashbackCloth = Picture("school-uniform");
        drawer->flashbackRaceSprite = {Picture("young0"), Picture("young1")};
        drawer->flashbackEmotionsAtlas = {Faces("young-faces0", {"smile"}), Faces("young-faces1", {"smile"})};
        drawer->atlas = {Faces("faces0", {"smile"}), Faces("faces1", {"smile"})};
        // Body type 1 selects the second entry of each list, so a drawer that simply took the
        // first would fail.
        data.currentRace = 1;
        // Set so that the tests can show this drawer reports no mirroring even when the character
        // asks for it.
        character->IsMirrorX = true;
    }
    void SetFlag(const char* value) { data.variables({{{"Past", value, "Quillon.BooleanVariable"}}}); }
};

TEST_F(CustomFlashbackCharacterTest, OnlyTheExactTextTrueTurnsTheFlashbackOn) {
    for (const char* value : {"True", "true", "False"}) {
        SCOPED_TRACE(value);
        SetFlag(value);
        const bool on = std::string(value) == "True";
        const auto ce = drawer->GetCharacterElements(nullptr, "smile");
        EXPECT_EQ(ce.cloth, on ? drawer->flashbackCloth : db.clothAssets[1]->sprite);
        EXPECT_EQ(ce.race, on ? drawer->flashbackRaceSprite[1] : db.typeAssets[1]->sprite);
        EXPECT_EQ(ce.emotion, (on ? drawer->flashbackEmotionsAtlas[1] : drawer->atlas[1])->GetSprite("smile"));
        EXPECT_EQ(ce.characterElementsIndex, CharacterElementsIndex::BackLayer);
        EXPECT_FALSE(ce.IsMirrorX);
    }
}

TEST_F(CustomFlashbackCharacterTest, TemporaryOutfitWinsButTheTemporaryAccessoryIsNotWorn) {
    SetFlag("True");
    const auto tux = Picture("tux");
    drawer->SetTempCloth(ICharacterDrawer::Picture(tux));
    // The crown is set only to be ignored: the accessory still comes from the saved position, item
    // 2 of the catalogue, and a saved -1 means none.
    drawer->SetTempAcessory(ICharacterDrawer::Picture(Picture("crown")));
    auto ce = drawer->GetCharacterElements(nullptr, "smile");
    EXPECT_EQ(ce.cloth, tux);
    EXPECT_EQ(ce.jewelry, db.accessoryAssets[2]->sprite);
    data.currentJewelry = -1;
    EXPECT_EQ(drawer->GetCharacterElements(nullptr, "smile").jewelry, nullptr);
}

TEST_F(CustomFlashbackCharacterTest, ASavedBodyTypePastTheFlashbackListsDrawsNoBodyOrFace) {
    SetFlag("True");
    // Both flashback lists have two entries, so 2 is the first position past the end. Body and
    // face are checked separately, each giving null and its own log line.
    data.currentRace = 2;
    const auto ce = drawer->GetCharacterElements(nullptr, "smile");
    EXPECT_EQ(ce.race, nullptr);
    EXPECT_EQ(ce.emotion, nullptr);
    EXPECT_TRUE(log.Mentions("flashback body position 2"));
    EXPECT_TRUE(log.Mentions("flashback emotion atlas position 2"));
}

TEST_F(CustomFlashbackCharacterTest, RedrawUsesThePortraitOnTheDialogsOwnObject) {
    SetFlag("True");
    // A dialog must be showing before Redraw, which is given no portrait and has to find one
    // through the dialog.
    auto& portrait = ShowDialog(character);
    drawer->GetCharacterElements(nullptr, "smile");
    drawer->Redraw(true);
    EXPECT_TRUE(log.Contains("redraw"));
    EXPECT_EQ(portrait.ClothImage()->sprite, drawer->flashbackCloth);
}

} // namespace
