/*
 * Checks how a CustomizableCharacter takes an outfit and a hairstyle from a CustomizableNPC entry
 * at the positions held by _avalibleItems(), and when it redraws the dialog portrait. The fixture
 * puts the drawer and its Quillon::Character on one object. The entry is built there but not
 * bound, so each test assigns _customCharacter itself and edits the positions through Items().
 */
#include "story/assets/CustomizableCharacter.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "player/NPCAvalibleItems.h"
#include "story/assets/HeroFixture.h"

namespace {

class CustomizableCharacterTest : public PortraitTest {
protected:
    CustomizableCharacterTest() {
        auto& object = host.CreateObject("Kate");
        character = &object.Add<Quillon::Character>();
        drawer = &object.Add<CustomizableCharacter>();
        auto npc = std::make_shared<CustomizableNPC>();
        npc->id = "Kate";
        npc->clothes = {std::make_shared<CharacterElement>("coat", Picture("coat")),
                        std::make_shared<CharacterElement>("dress", Picture("dress"))};
        npc->haircuts = {std::make_shared<CharacterElement>("bun", Picture("bun"))};
        entry = npc;
    }
    NPCAvalibleItems& Items() { return *drawer->_avalibleItems(); }

    Quillon::Character* character = nullptr;
    CustomizableCharacter* drawer = nullptr;
    std::shared_ptr<CustomizableNPC> entry;
};

// One cloth beside one haircut is no choice, so {0} with {0} gives false, while a second position
// in either list gives true. Without an entry the answer is false whatever is unlocked.
TEST_F(CustomizableCharacterTest, ChangeableWithMoreThanOneClothOrHaircutUnlocked) {
    struct Case {
        bool hasEntry;
        std::vector<int> clothes, haircuts;
        bool available;
    } cases[] = {
        {true, {0}, {0, 1}, true}, {true, {0, 1}, {0}, true}, {true, {0}, {0}, false}, {false, {0, 1}, {0, 1}, false}};
    for (const auto& c : cases) {
        drawer->_customCharacter = c.hasEntry ? entry : nullptr;
        Items().avalibleClothes = c.clothes;
        Items().avalibleHaircuts = c.haircuts;
        // The first two cases expect the same text, so without this the first one's line would
        // satisfy the second check.
        log.Clear();
        EXPECT_EQ(drawer->isAvalible(), c.available);
        EXPECT_TRUE(
            log.Contains(engine::Log::Format("CUSTOM CHARACTER != null {0} isAvalible {1}", c.hasEntry, c.available)));
    }
}

TEST_F(CustomizableCharacterTest, LooksComeFromTheEntryAtTheSavedPositions) {
    const auto body = Picture("kate");
    character->IsMirrorX = true;
    drawer->temporaryClothSprite = Picture("ignored");
    auto ce = drawer->GetCharacterElements(nullptr, "");
    EXPECT_EQ(ce.cloth, nullptr); // no catalogue entry: no outfit, no hairstyle
    EXPECT_EQ(ce.race, nullptr);  // and no fallback to the portraits

    drawer->_customCharacter = entry;
    Items().currentCloth = 1;
    ce = drawer->GetCharacterElements(body, "");
    EXPECT_EQ(ce.cloth, entry->clothes[1]->sprite);
    EXPECT_EQ(ce.hair, entry->haircuts[0]->sprite);
    EXPECT_EQ(ce.race, body);
    EXPECT_EQ(ce.jewelry, nullptr);
    EXPECT_FALSE(ce.IsMirrorX);

    // The entry has two clothes and one haircut, so 4 is past the end and -2 is below the start.
    // Each gives a null sprite and a log line naming the position, not the nearest item.
    Items().currentCloth = 4; // a saved position past the entry's clothes
    Items().currentHaircut = -2;
    ce = drawer->GetCharacterElements(body, "");
    EXPECT_EQ(ce.cloth, nullptr);
    EXPECT_EQ(ce.hair, nullptr);
    EXPECT_TRUE(log.Mentions("cloth position 4"));
    EXPECT_TRUE(log.Mentions("haircut position -2"));
}

TEST_F(CustomizableCharacterTest, RedrawOnlyForItsOwnName) {
    drawer->_customCharacter = entry;
    auto& portrait = MakePortrait("Dialog");
    auto& dialog = portrait.GetObject().Add<Quillon::SayDialog>();
    // Redraw takes only a name, so the dialog and the speaker reach it through these static
    // handles, set before the first call.
    Quillon::SayDialog::ActiveSayDialog = dialog.GetHandle<Quillon::SayDialog>();
    Quillon::SayDialog::speakingCharacter = character->GetHandle<Quillon::Character>();
    drawer->Redraw(std::string("Someone"));
    EXPECT_EQ(portrait.ClothImage()->sprite, nullptr);
    drawer->Redraw(std::string("Kate"));
    EXPECT_EQ(portrait.ClothImage()->sprite, entry->clothes[0]->sprite);
}

} // namespace
