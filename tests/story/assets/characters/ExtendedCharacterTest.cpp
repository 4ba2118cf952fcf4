/*
 * Checks the plain drawer, which takes its body from a given picture or the character's portraits,
 * its outfit, hair and accessory from temporary picks, and its face from an atlas or a list. Tests
 * set these sources and read the record that GetCharacterElements returns; one passes the looks on
 * to a portrait with DrawCharacter. Images of extra elements are found through a static registry
 * that does not exist until it is first needed and is dropped when a plain drawer is destroyed.
 */
#include "story/assets/characters/ExtendedCharacter.h"

#include <gtest/gtest.h>

#include "engine/Material.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/PortraitFixture.h"

namespace {

class ExtendedCharacterTest : public PortraitTest {
protected:
    ExtendedCharacterTest()
        : object(host.CreateObject("Anna")), character(object.Add<Quillon::Character>()),
          drawer(object.Add<ExtendedCharacter>()) {}
    // Members are initialised in the order declared here, whatever the initialiser list says, so
    // object must stay first: the other two are added to it.
    engine::Object& object;
    Quillon::Character& character;
    ExtendedCharacter& drawer;
};

TEST_F(ExtendedCharacterTest, TheBodyIsTheGivenPictureElseTheFirstPortrait) {
    const auto first = Picture("anna"), given = Picture("anna-sad");
    EXPECT_EQ(drawer.GetCharacterElements(nullptr, "").race, nullptr); // no portraits: no body
    character.portraits = {first, Picture("anna-2")};
    character.IsMirrorX = true;
    const auto ce = drawer.GetCharacterElements(nullptr, "");
    EXPECT_EQ(ce.race, first);
    EXPECT_TRUE(ce.IsMirrorX);
    EXPECT_EQ(drawer.GetCharacterElements(given, "").race, given);
}

TEST_F(ExtendedCharacterTest, TemporaryPicksByNameTakeTheFirstExactMatchOrClear) {
    // red and red2 share a name but are different pictures, so comparing pointers shows that the
    // first match is taken.
    const auto red = Picture("red"), red2 = Picture("red"), bun = Picture("bun"), pin = Picture("pin");
    drawer.tempClothSprites = {red, red2};
    drawer.tempHairSprites = {bun};
    drawer.tempAcessorySprites = {pin};
    struct Case {
        const char* name;
        // The cases run in order on one drawer: red is picked before NULL and again before none,
        // so that each has a pick to clear. The last two show that another case or an empty name
        // picks nothing.
        bool picked;
    } cases[] = {{"red", true}, {"NULL", false}, {"red", true}, {"none", false}, {"Red", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The explicit std::string selects the overload that searches the candidates by name;
        // ICharacterDrawer::Picture further down selects the one that takes a sprite directly.
        drawer.SetTempCloth(std::string(c.name));
        EXPECT_EQ(drawer.temporaryClothSprite, c.picked ? red : nullptr);
    }
    drawer.SetTempHair(std::string("bun"));
    drawer.SetTempAcessory(std::string("pin"));
    auto ce = drawer.GetCharacterElements(nullptr, "");
    EXPECT_EQ(ce.hair, bun);
    EXPECT_EQ(ce.jewelry, pin);

    // A picture is taken as it is; an empty one clears.
    const auto loose = Picture("not-a-candidate");
    drawer.SetTempHair(ICharacterDrawer::Picture(loose));
    EXPECT_EQ(drawer.temporaryHairSprite, loose);
    drawer.SetTempHair(ICharacterDrawer::Picture());
    EXPECT_EQ(drawer.temporaryHairSprite, nullptr);

    drawer.AddTempCloth(red);
    drawer.AddTempCloth(bun);
    EXPECT_EQ(drawer.tempClothSprites, (ExtendedCharacter::Pictures{red, red2, bun})); // red was there already
    EXPECT_EQ(drawer.GetHairSprite("bun"), bun);
    EXPECT_EQ(drawer.GetAcesssorySprite("ring"), nullptr);
}

TEST_F(ExtendedCharacterTest, MaterialsArePickedByName) {
    auto glow = std::make_shared<engine::Material>();
    glow->name = "glow";
    drawer.tempCharacterMaterial = {glow};
    drawer.SetTempCharacterMaterial("glow");
    EXPECT_EQ(drawer.GetCharacterElements(nullptr, "").material, glow);
    // NULL clears the choice although glow is still a candidate, so the record goes back to a null
    // material.
    drawer.SetTempCharacterMaterial("NULL");
    EXPECT_EQ(drawer.GetCharacterElements(nullptr, "").material, nullptr);
}

TEST_F(ExtendedCharacterTest, FacesComeFromTheFirstAtlasElseTheEmotionList) {
    const auto listed = Picture("smile");
    // The wanted face is second in the list, so taking the first would fail. Names are compared
    // with case, which is why Smile finds nothing.
    drawer.emotions = {Picture("cry"), listed};
    EXPECT_EQ(drawer.GetEmotion("smile"), listed);
    EXPECT_EQ(drawer.GetEmotion("Smile"), nullptr);

    auto faces = std::make_shared<engine::SpriteAtlas>();
    // It has the same name as the listed picture, so only the pointer tells which source answered.
    // Once an atlas is set, a face it lacks gives null even if the list has it.
    const auto atlasSmile = Picture("smile");
    faces->sprites = {atlasSmile};
    drawer.atlas = {faces, std::make_shared<engine::SpriteAtlas>()};
    EXPECT_EQ(drawer.GetEmotion("smile"), atlasSmile);
    EXPECT_EQ(drawer.GetEmotion("cry"), nullptr); // with an atlas the list is not looked at

    // Without a picture: no body, not mirrored, no face for an empty name.
    character.portraits = {Picture("anna")};
    character.IsMirrorX = true;
    auto ce = drawer.GetCharacterElements("smile");
    EXPECT_EQ(ce.emotion, atlasSmile);
    EXPECT_EQ(ce.race, nullptr);
    EXPECT_FALSE(ce.IsMirrorX);
    EXPECT_EQ(drawer.GetCharacterElements(std::string()).emotion, nullptr);
}

TEST_F(ExtendedCharacterTest, ExtraElementsAreAddedOnceAndRemovedWithTheirRegistryImage) {
    const auto scarf = Picture("scarf");
    drawer.AddCharacterElement(scarf);
    drawer.AddCharacterElement(scarf);
    drawer.SetDrawElements(true, CharacterElementsIndex::FrontLayer);
    const auto ce = drawer.GetCharacterElements(nullptr, "");
    EXPECT_EQ(ce.characterElements, (CharacterElements::Pictures{scarf}));
    EXPECT_TRUE(ce.drawCharacterElements);
    EXPECT_EQ(ce.characterElementsIndex, CharacterElementsIndex::FrontLayer);

    ExtendedCharacter::HideCharacterElements(); // makes the registry
    // Stops the test here if there is no registry, since the lines below dereference it.
    ASSERT_TRUE(ExtendedCharacter::allElements().has_value());
    // The image is registered by hand under the key made from the object's name, Anna, and the
    // picture, so no portrait has to be drawn.
    auto& image = host.CreateObject("shown").Add<engine::UiImage>();
    (*ExtendedCharacter::allElements())[CharacterElements::ElementKey("Anna", *scarf)] =
        image.GetHandle<engine::UiImage>();
    ExtendedCharacter::HideCharacterElements();
    // Hiding only disables the image. Its object still exists and goes away with
    // RemoveCharacterElement below.
    EXPECT_FALSE(image.IsEnabled());

    // Removal takes the picture out of the list and also destroys the image registered under its
    // key, which is why a frame is stepped before searching for the object.
    drawer.RemoveCharacterElement(scarf);
    drawer.RemoveCharacterElement(scarf); // already gone: nothing happens
    EXPECT_TRUE(drawer.characterElements.empty());
    StepFrames(1);
    EXPECT_EQ(host.FindByName("shown", true), nullptr);
}

TEST_F(ExtendedCharacterTest, DrawingWithAPictureUsesTheTemporaryLooksUnmirrored) {
    auto& portrait = MakePortrait();
    const auto body = Picture("anna"), dress = Picture("dress");
    drawer.temporaryClothSprite = dress;
    drawer.emotions = {Picture("smile")};
    character.IsMirrorX = true;
    drawer.DrawCharacter(portrait, ICharacterDrawer::Picture(body), "smile");
    EXPECT_EQ(portrait.raceImage->sprite, body);
    EXPECT_EQ(portrait.ClothImage()->sprite, dress);
    EXPECT_EQ(portrait.EmotionImage()->sprite->name, "smile");
    // The character is mirrored, yet the scale stays 1: drawing with a picture does not pass the
    // mirroring on.
    EXPECT_EQ(portrait.GetObject().Get<engine::UiRect>()->localScale.x, 1);

    drawer.DrawCharacter(portrait, std::string("smile")); // not supported: logs, draws nothing
    EXPECT_TRUE(log.Mentions("not supported"));
    EXPECT_EQ(portrait.raceImage->sprite, body);
}

TEST_F(ExtendedCharacterTest, APlainDrawerDestroyedDropsTheRegistry) {
    // Makes the registry first; without one, the check at the end could hold even if destroying
    // the drawer did nothing.
    ExtendedCharacter::HideCharacterElements();
    drawer.Destroy();
    StepFrames(1);
    EXPECT_FALSE(ExtendedCharacter::allElements().has_value());
}

} // namespace
