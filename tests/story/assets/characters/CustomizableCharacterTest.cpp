/*
 * Checks a drawer whose outfit and hairstyle come from one character's catalogue entry, at
 * positions kept in a saved item record. The fixture builds an entry with two clothes and one
 * haircut but does not assign it, so each test decides whether the drawer has one. Tests change
 * the saved record through Items(): its lists of unlocked items decide whether the character is
 * changeable, its current positions what is drawn. The last test loads a separate character from a
 * scene document instead.
 */
#include "story/assets/characters/CustomizableCharacter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ContentDelivery.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "player/records/NPCAvalibleItems.h"
#include "shell/startup/GameContent.h"
#include "story/assets/characters/HeroFixture.h"
#include "support/CurrentStory.h"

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
    // Returns the record itself, not a copy, so what a test writes here is what the drawer reads
    // on its next call.
    NPCAvalibleItems& Items() { return *drawer->_avalibleItems(); }

    // Not owned: both components belong to the object created in the host.
    Quillon::Character* character = nullptr;
    CustomizableCharacter* drawer = nullptr;
    std::shared_ptr<CustomizableNPC> entry;
};

TEST_F(CustomizableCharacterTest, ChangeableWithMoreThanOneClothOrHaircutUnlocked) {
    // Changeable needs an entry and more than one item in either list: {0} with {0, 1} is enough,
    // {0} with {0} is not, and without an entry even two of each are not.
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
        // Cleared in each round because the first two cases log the same line, and the second
        // could otherwise pass on the first one's.
        log.Clear();
        EXPECT_EQ(drawer->isAvalible(), c.available);
        EXPECT_TRUE(
            log.Contains(engine::Log::Format("CUSTOM CHARACTER != null {0} isAvalible {1}", c.hasEntry, c.available)));
    }
}

TEST_F(CustomizableCharacterTest, LooksComeFromTheEntryAtTheSavedPositions) {
    const auto body = Picture("kate");
    character->IsMirrorX = true;
    // The temporary outfit and the mirroring above are set to show that this drawer takes no
    // notice of either.
    drawer->temporaryClothSprite = Picture("ignored");
    auto ce = drawer->GetCharacterElements(nullptr, "");
    EXPECT_EQ(ce.cloth, nullptr); // no catalogue entry: no outfit, no hairstyle
    EXPECT_EQ(ce.race, nullptr);  // and no fallback to the portraits

    drawer->_customCharacter = entry;
    // Only the outfit position is changed; the haircut stays at its starting position, which gives
    // haircut 0.
    Items().currentCloth = 1;
    ce = drawer->GetCharacterElements(body, "");
    EXPECT_EQ(ce.cloth, entry->clothes[1]->sprite);
    EXPECT_EQ(ce.hair, entry->haircuts[0]->sprite);
    EXPECT_EQ(ce.race, body);
    EXPECT_EQ(ce.jewelry, nullptr);
    EXPECT_FALSE(ce.IsMirrorX);

    Items().currentCloth = 4; // a saved position past the entry's clothes
    // The entry has two clothes and one haircut, so 4 lies past the end and -2 before the start.
    // Both ends need a check, and each miss logs its position and leaves the layer without a
    // picture.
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
    // Redraw gets only a name. It reaches the portrait through the active dialog and the speaking
    // character, static handles that have to be set by hand here.
    auto& dialog = portrait.GetObject().Add<Quillon::SayDialog>();
    Quillon::SayDialog::ActiveSayDialog = dialog.GetHandle<Quillon::SayDialog>();
    Quillon::SayDialog::speakingCharacter = character->GetHandle<Quillon::Character>();
    // The wrong name goes first, while the cloth layer is still empty; after a real redraw an
    // ignored call could not be told from a repeated one.
    drawer->Redraw(std::string("Someone"));
    EXPECT_EQ(portrait.ClothImage()->sprite, nullptr);
    drawer->Redraw(std::string("Kate"));
    EXPECT_EQ(portrait.ClothImage()->sprite, entry->clothes[0]->sprite);
}

// A scene document names the character's catalogue entry by its asset key; the entry's lists are
// read in order, since the story record's looks are positions in them.
TEST_F(CustomizableCharacterTest, TheEntryComesFromTheSceneDocumentByItsAssetKey) {
    // Types, content root and current story are set up before Instantiate, because
    // _customCharacter is expected to be filled as soon as the object exists.
    RegisterGameContent();
    engine::ContentDelivery::Reset(std::filesystem::path(STORIES_FIXTURES) / ".." / ".." / "content");
    engine::ContentDelivery::Shared().Attach(host);
    BindCurrentStory("QY_Cover", 0);
    const engine::Json document = engine::Json::parse(R"({"objects": [{"name": "Lena", "components": [
        {"type": "Character", "fields": {"portraits": ["sprites/lena_body"]}},
        {"type": "CustomizableCharacter", "fields": {"_customCharacter": "stories/QY/npc/Lena"}}]}]})");
    engine::Object& lena = engine::SceneDocument().Instantiate(document, nullptr);
    auto* loaded = lena.Get<CustomizableCharacter>();
    ASSERT_NE(loaded->_customCharacter, nullptr);
    EXPECT_EQ(loaded->_customCharacter->id, "Lena");
    ASSERT_EQ(loaded->_customCharacter->clothes.size(), 1u);
    EXPECT_EQ(loaded->_customCharacter->clothes[0]->textDescription, "Apron");
    // The entry has a single outfit, so a picture here means that the saved position is 0.
    const auto ce = loaded->GetCharacterElements(nullptr, "");
    ASSERT_NE(ce.cloth, nullptr);
    EXPECT_EQ(ce.cloth->name, "lena_apron");
    ASSERT_NE(ce.hair, nullptr);
    EXPECT_EQ(ce.hair->name, "lena_hair");
    // The loaded entry has to be written as its asset key again, not as its contents, for the text
    // to match.
    EXPECT_EQ(engine::SceneDocument().Write({&lena}).dump(), document.dump()) << "written back as read";
}

} // namespace
