/*
 * Builds character portraits in a test scene, draws them and checks the images that result. Each
 * test fills a CharacterElements record, passes it to Draw, then reads back scale, sprites,
 * materials or child order. The pictures of extra elements are kept in a static registry,
 * allElements(), which portraits share. The later tests therefore check that entries disappear
 * after a following Draw, after another portrait's Draw and after the owner is destroyed. A frame
 * is stepped after a removal before children are counted.
 */
#include "story/assets/characters/CharacterDialogElements.h"

#include <gtest/gtest.h>

#include "engine/Material.h"
#include "story/assets/characters/PortraitFixture.h"

namespace {

class CharacterDialogElementsTest : public PortraitTest {
protected:
    // Dereferences the container handle without a check, so call it only on a portrait whose
    // characterElements is set, as on those from MakePortrait here.
    engine::Object& Extras(CharacterDialogElements& p) { return *p.characterElements.Get(); }
};

TEST_F(CharacterDialogElementsTest, MirroringFlipsOnlyTheHorizontalScaleAroundTheScaleAtWake) {
    auto& root = host.CreateObject("Wide");
    // The scale must be set before the component is added, because defaultX is taken as it wakes.
    // With {2, 3, 1} mirroring gives x = -2 and leaves y at 3; a drawing that wrote plain 1 or -1
    // would fail.
    root.Add<engine::UiRect>().localScale = {2, 3, 1};
    auto& portrait = root.Add<CharacterDialogElements>();
    EXPECT_EQ(portrait.defaultX, 2);

    CharacterElements ce;
    ce.IsMirrorX = true;
    portrait.Draw(ce);
    EXPECT_EQ(root.Get<engine::UiRect>()->localScale, (engine::Vector3{-2, 3, 1}));
    ce.IsMirrorX = false;
    portrait.Draw(ce);
    EXPECT_EQ(root.Get<engine::UiRect>()->localScale, (engine::Vector3{2, 3, 1}));
}

TEST_F(CharacterDialogElementsTest, LayersShowExactlyWhenTheSetHasAPictureAndTakeItsMaterial) {
    auto& portrait = MakePortrait();
    const auto body = Picture("body"), hair = Picture("hair"), face = Picture("smile"), ring = Picture("ring");
    auto glow = std::make_shared<engine::Material>();
    glow->name = "glow";
    // The arguments run cloth, hair, jewelry, extra pictures, draw flag, container index, face,
    // body, material. Face comes before body, and both are sprites, so swapping them would
    // compile.
    CharacterElements ce(Picture("dress"), hair, ring, {}, false, CharacterElementsIndex::BackLayer, face, body, glow);
    portrait.Draw(ce);

    // The first drawing left a dress and the glow material behind, so this one has to undo both: a
    // null cloth and a null material must clear what is there.
    ce.Set(nullptr, hair, ring, {}, false, CharacterElementsIndex::BackLayer, face, body, nullptr);
    portrait.Draw(ce);
    EXPECT_FALSE(portrait.ClothImage()->IsEnabled());
    EXPECT_EQ(portrait.ClothImage()->sprite, nullptr); // hidden and left empty
    EXPECT_TRUE(portrait.HairImage()->IsShown());
    EXPECT_EQ(portrait.raceImage->sprite, body);
    EXPECT_EQ(portrait.jewelryImage->sprite, ring);
    EXPECT_EQ(portrait.EmotionImage()->sprite, face);
    EXPECT_TRUE(portrait.EmotionImage()->useSpriteMesh);
    for (auto* layer : {portrait.raceImage.Get(), portrait.clothImage.Get(), portrait.hairImage.Get(),
                        portrait.jewelryImage.Get(), portrait.emotionImage.Get()})
        EXPECT_EQ(layer->material, nullptr) << layer->GetObject().Name(); // back to the default material

    ce.material = glow;
    portrait.Draw(ce);
    EXPECT_EQ(portrait.hairImage->material, glow);
    // The cloth picture is still null here, yet the layer takes the material: materials go to
    // hidden layers as well.
    EXPECT_EQ(portrait.clothImage->material, glow);
}

TEST_F(CharacterDialogElementsTest, SubSlotAccessoriesHideTheSingleLayerAndFollowTheirVisibility) {
    auto& portrait = MakePortrait();
    auto hat = Accessory(0, SubSlot("head", 5), "hat");
    // Only head gets a saved status, false, so its sub-slot is drawn with alpha 0 and the empty
    // sprite. A sub-slot without an entry, like hand, counts as visible.
    auto bag = Accessory(1, SubSlot("hand", 0), "bag");
    (*data.CurrentSlotStatus)["head"] = false; // "hand" has no entry

    CharacterElements ce;
    ce.jewelry = Picture("ring");
    // The null entry and the accessory without a sub-slot must both be passed over: only hand and
    // head turn up as children below.
    ce.JewerlyAssets = {hat, nullptr, bag, Accessory(2, nullptr, "no-slot")};
    portrait.Draw(ce);

    EXPECT_FALSE(portrait.jewelryImage->IsEnabled());
    auto& items = *portrait.GetObject().Get<AccessoryItems>();
    auto* head = items.GetSlot(std::string("head"));
    auto* hand = items.GetSlot(std::string("hand"));
    ASSERT_TRUE(head && hand);
    EXPECT_EQ(head->Alpha(), 0);
    EXPECT_EQ(head->sprite, nullSprite);
    EXPECT_EQ(hand->Alpha(), 1);
    EXPECT_EQ(hand->sprite, bag->sprite);
    // The number given to SubSlot decides the order, not the list: hand has 0 and head has 5, so
    // hand comes first although the hat is listed before the bag.
    EXPECT_EQ(ChildNames(*items._container.Get()), (std::vector<std::string>{"hand", "head"}));

    // Without sub-slot accessories the single layer is back, and the sub-slots are emptied.
    ce.JewerlyAssets.clear();
    portrait.Draw(ce);
    EXPECT_TRUE(portrait.jewelryImage->IsShown());
    EXPECT_EQ(portrait.jewelryImage->sprite->name, "ring");
    // The pointer taken before the second drawing can still be used because a sub-slot is emptied
    // by giving it nullSprite; it is not destroyed.
    EXPECT_EQ(hand->sprite, nullSprite);
}

TEST_F(CharacterDialogElementsTest, WithoutAccessoryItemsTheSingleLayerIsUsed) {
    // Without the AccessoryItems component the hat has no sub-slot to go to, so the ring in the
    // single layer must not be hidden in its favour.
    auto& portrait = MakePortrait("Plain", false);
    CharacterElements ce;
    ce.jewelry = Picture("ring");
    ce.JewerlyAssets = {Accessory(0, SubSlot("head", 0), "hat")};
    portrait.Draw(ce);
    EXPECT_TRUE(portrait.jewelryImage->IsShown());
    EXPECT_EQ(portrait.jewelryImage->sprite->name, "ring");
}

TEST_F(CharacterDialogElementsTest, ExtraElementsAreOneImagePerPictureInTheContainersPlace) {
    auto& portrait = MakePortrait();
    const auto scarf = Picture("scarf"), tear = Picture("tear");
    // The scarf is listed twice on purpose. Images are keyed by portrait name and picture, so
    // three list entries give two images and two registry entries.
    CharacterElements ce(nullptr, nullptr, nullptr, {scarf, tear, scarf}, true, CharacterElementsIndex::FrontLayer,
                         nullptr, nullptr, nullptr);
    portrait.Draw(ce);

    auto& extras = Extras(portrait);
    ASSERT_EQ(extras.ChildCount(), 2u); // the same picture twice is one image
    EXPECT_EQ(extras.Child(0).Name(), CharacterElements::ElementKey("Portrait", *scarf));
    const auto& image = *extras.Child(0).Get<engine::UiImage>();
    EXPECT_EQ(image.sprite, scarf);
    EXPECT_TRUE(image.preserveAspect && image.IsShown());
    EXPECT_EQ(extras.Child(0).Get<engine::UiRect>()->size, (engine::Vector2{1200, 2500}));
    EXPECT_EQ(ChildNames(portrait.GetObject()).back(), "Elements"); // FrontLayer: in front of the six layers
    EXPECT_EQ(CharacterDialogElements::allElements().size(), 2u);

    ce.characterElementsIndex = CharacterElementsIndex::BackLayer;
    // Changing only the index moves the same container from last child to first, and extras still
    // refers to it afterwards.
    portrait.Draw(ce);
    EXPECT_EQ(ChildNames(portrait.GetObject()).front(), "Elements");

    // A drawing without extra elements still removes those of the previous one.
    ce.drawCharacterElements = false;
    portrait.Draw(ce);
    StepFrames(1);
    EXPECT_EQ(extras.ChildCount(), 0u);
    EXPECT_TRUE(CharacterDialogElements::allElements().empty());
}

TEST_F(CharacterDialogElementsTest, APortraitThatWakesKeepsTheImagesOthersDrew) {
    auto& first = MakePortrait("Hero");
    CharacterElements ce(nullptr, nullptr, nullptr, {Picture("scarf")}, true, CharacterElementsIndex::BackLayer,
                         nullptr, nullptr, nullptr);
    first.Draw(ce);
    // The order matters: if waking reset the shared registry, the scarf image would drop out of it
    // and the next drawing could no longer find and remove it.
    auto& second = MakePortrait("Friend"); // wakes after the first drew
    second.Draw(CharacterElements{});
    StepFrames(1);
    EXPECT_EQ(Extras(first).ChildCount(), 0u); // the first portrait's images were still found and removed
}

TEST_F(CharacterDialogElementsTest, AnImageGoneWithItsSceneDropsOutOfTheRegistry) {
    auto& portrait = MakePortrait();
    portrait.Draw(CharacterElements(nullptr, nullptr, nullptr, {Picture("scarf")}, true,
                                    CharacterElementsIndex::BackLayer, nullptr, nullptr, nullptr));
    portrait.GetObject().Destroy();
    StepFrames(1);
    // An entry may outlive its image, but then its handle has to read as empty.
    // HideCharacterElements must cope with such handles and leave no entries.
    for (const auto& [key, image] : CharacterDialogElements::allElements()) EXPECT_TRUE(image.Empty()) << key;
    CharacterDialogElements::HideCharacterElements(); // nothing left to touch
    EXPECT_TRUE(CharacterDialogElements::allElements().empty());
}

} // namespace
