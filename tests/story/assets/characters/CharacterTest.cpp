/*
 * Checks how a character finds the drawer component on its own object, and that both load from a
 * scene document and are written back unchanged. The first test adds, destroys and replaces
 * drawers while the character lives, so a single lookup on waking would not be enough. The second
 * registers the component types before loading, since the document names them only as text.
 */
#include "story/assets/characters/Character.h"

#include <gtest/gtest.h>

#include "engine/SceneDocument.h"
#include "story/StoryComponents.h"
#include "story/assets/characters/CustomizableCharacter.h"
#include "story/assets/characters/ExtendedHero.h"
#include "story/assets/characters/PortraitComponents.h"
#include "support/EngineTest.h"

namespace {

class CharacterTest : public EngineTest {};

TEST_F(CharacterTest, FindsTheDrawerOnItsOwnObject) {
    auto& object = host.CreateObject("Hero");
    auto& character = object.Add<Quillon::Character>();
    EXPECT_EQ(character.CharacterDrawer(), nullptr);
    auto& hero = object.Add<ExtendedHero>(); // added after the character woke
    EXPECT_EQ(character.CharacterDrawer(), static_cast<ICharacterDrawer*>(&hero));
    EXPECT_EQ(character.GetExtendedCharacter(), &hero);

    hero.Destroy();
    StepFrames(1);
    EXPECT_EQ(character.CharacterDrawer(), nullptr); // a weak reference: empty once the drawer is gone
    // A drawer of another type is found on the next call, so the search is repeated once the
    // earlier drawer is gone.
    auto& other = object.Add<CustomizableCharacter>();
    EXPECT_EQ(character.CharacterDrawer(), static_cast<ICharacterDrawer*>(&other));
}

TEST_F(CharacterTest, CharactersAndDrawersLoadFromSceneDocuments) {
    RegisterStory();
    RegisterPortraitComponents();
    const engine::Json document = engine::Json::parse(R"({"objects": [{"name": "Hero", "components": [
        {"type": "Character", "fields": {"nameText": "HeroName", "silhouetteId": "shadow", "PortraitBinded": "calm",
                                         "IsMirrorX": true}},
        {"type": "ExtendedHero", "fields": {"drawCharacterElements": true, "characterElementsIndex": 6, "IsNPC": true}}]}]})");
    auto& scene = host.CreateScene("Episode");
    auto roots = engine::SceneDocument().Load(document, scene);
    auto* character = roots.at(0)->Get<Quillon::Character>();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->NameText(), "HeroName");
    EXPECT_TRUE(character->IsMirrorX);
    // CharacterDrawer returns the interface, so the cast also proves which type the document
    // created.
    auto* hero = dynamic_cast<ExtendedHero*>(character->CharacterDrawer());
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->IsNPC);
    EXPECT_EQ(hero->characterElementsIndex, CharacterElementsIndex::FrontLayer);
    // The index is a number in the document: 6 loads as FrontLayer and must be written as 6 again
    // for the two documents to be equal.
    EXPECT_EQ(engine::SceneDocument().Write(roots), document);

    // 3 matches no accepted index, so loading throws rather than keeping a value the drawing code
    // does not know.
    const engine::Json badIndex = engine::Json::parse(
        R"({"objects": [{"name": "X", "components": [{"type": "ExtendedCharacter", "fields": {"characterElementsIndex": 3}}]}]})");
    EXPECT_THROW(engine::SceneDocument().Load(badIndex, scene), engine::DocumentError);
}

} // namespace
