/*
 * Ties the field names used in component data to the members of the portrait, accessory and drawer
 * classes. The drawer types share one table, built by DrawerFields(), and the derived drawers
 * chain their own fields onto the builder it returns. The quoted names are the data's side of the
 * link, so a member can be renamed freely as long as its string stays the same.
 */
#include "story/assets/characters/PortraitComponents.h"

#include "story/assets/catalogue/AccessoryItems.h"
#include "story/assets/characters/CharacterDialogElements.h"
#include "story/assets/characters/CustomFlashbackCharacter.h"
#include "story/assets/characters/CustomizableCharacter.h"
#include "story/assets/characters/ExtendedCharacter.h"
#include "story/assets/characters/ExtendedHero.h"

namespace {

using engine::Json;
using engine::ReadContext;
using engine::WriteContext;

// T is the concrete drawer, so the returned builder still accepts that class's own fields after
// the shared ones. T must derive from ExtendedCharacter, whose members are listed here.
template <class T>
engine::TypeBuilder<T> DrawerFields(engine::TypeBuilder<T> b) {
    // A shared field added to ExtendedCharacter needs one entry here to reach every drawer.
    // activeEmotion has none: it is running state, set when a layer set is built.
    b.Assets("emotions", &ExtendedCharacter::emotions)
        .Field("drawCharacterElements", &ExtendedCharacter::drawCharacterElements)
        .Custom(
            "characterElementsIndex",
            [](T& c, const Json& v, ReadContext&) {
                // Reading goes through a function while writing puts out the enum's plain integer,
                // so that function has to keep accepting integers for written data to be read
                // back. The enum's values must keep their numbers for the same reason.
                c.characterElementsIndex = ReadCharacterElementsIndex(v, "characterElementsIndex");
            },
            [](const T& c, WriteContext&) { return Json(static_cast<int>(c.characterElementsIndex)); })
        .Asset("temporaryHairSprite", &ExtendedCharacter::temporaryHairSprite)
        .Asset("temporaryClothSprite", &ExtendedCharacter::temporaryClothSprite)
        .Asset("temporaryAcessorySprite", &ExtendedCharacter::temporaryAcessorySprite)
        .Assets("tempHairSprites", &ExtendedCharacter::tempHairSprites)
        .Assets("tempClothSprites", &ExtendedCharacter::tempClothSprites)
        .Assets("tempAcessorySprites", &ExtendedCharacter::tempAcessorySprites)
        .Asset("temporaryCharacterMaterial", &ExtendedCharacter::temporaryCharacterMaterial)
        .Assets("tempCharacterMaterial", &ExtendedCharacter::tempCharacterMaterial)
        .Assets("characterElements", &ExtendedCharacter::characterElements)
        .Assets("atlas", &ExtendedCharacter::atlas);
    return b;
}

} // namespace

void RegisterPortraitComponents(engine::ComponentRegistry& registry) {
    registry.Register<CharacterDialogElements>("CharacterDialogElements")
        .Field("width", &CharacterDialogElements::width)
        .Field("height", &CharacterDialogElements::height)
        .Ref("content", &CharacterDialogElements::content)
        .Ref("clothImage", &CharacterDialogElements::clothImage)
        .Ref("hairImage", &CharacterDialogElements::hairImage)
        .Ref("emotionImage", &CharacterDialogElements::emotionImage)
        .Ref("raceImage", &CharacterDialogElements::raceImage)
        .Ref("jewelryImage", &CharacterDialogElements::jewelryImage)
        .Ref("characterElements", &CharacterDialogElements::characterElements)
        .Field("anchoredPos", &CharacterDialogElements::anchoredPos);
    registry.Register<AccessoryItems>("AccessoryItems")
        .Asset("_nullSprite", &AccessoryItems::_nullSprite)
        .Ref("_imageRef", &AccessoryItems::_imageRef)
        .Ref("_container", &AccessoryItems::_container);

    DrawerFields(registry.Register<ExtendedCharacter>("ExtendedCharacter"));
    DrawerFields(registry.Register<ExtendedHero>("ExtendedHero")).Field("IsNPC", &ExtendedHero::IsNPC);
    // DrawerFields() stops at the members of ExtendedCharacter, so IsNPC is listed again here. A
    // field added to the ExtendedHero entry above has to be added to this one too.
    DrawerFields(registry.Register<CustomFlashbackCharacter>("CustomFlashbackCharacter"))
        .Field("IsNPC", &ExtendedHero::IsNPC)
        .Field("flashbackKey", &CustomFlashbackCharacter::flashbackKey)
        .Assets("flashbackRaceSprite", &CustomFlashbackCharacter::flashbackRaceSprite)
        .Assets("flashbackEmotionsAtlas", &CustomFlashbackCharacter::flashbackEmotionsAtlas)
        .Asset("flashbackCloth", &CustomFlashbackCharacter::flashbackCloth);
    DrawerFields(registry.Register<CustomizableCharacter>("CustomizableCharacter"))
        .Asset("_customCharacter", &CustomizableCharacter::_customCharacter);
}
