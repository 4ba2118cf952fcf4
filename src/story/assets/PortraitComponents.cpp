/*
 * Builds the field tables through which documents fill the portrait types. The character drawers
 * share one set of fields, which DrawerFields adds to each type's own table; As turns the base
 * members into members of the type being registered. Types with more fields chain them onto the
 * builder that DrawerFields returns. ReadIndex guards the one shared field whose number has to be
 * checked on reading.
 */
#include "story/assets/PortraitComponents.h"

#include "story/assets/AccessoryItems.h"
#include "story/assets/CharacterDialogElements.h"
#include "story/assets/CustomFlashbackCharacter.h"
#include "story/assets/CustomizableCharacter.h"
#include "story/assets/ExtendedCharacter.h"
#include "story/assets/ExtendedHero.h"

namespace {

using engine::Json;
using engine::ReadContext;
using engine::WriteContext;

// Documents hold the index as its number (0 behind, 6 in front); any other number is refused.
CharacterElementsIndex ReadIndex(const Json& v) {
    const int value = v.get<int>();
    // The check has to come before the cast: static_cast would accept a 3 and leave the drawer
    // with a layer that matches neither enumerator.
    if (value != static_cast<int>(CharacterElementsIndex::BackLayer) &&
        value != static_cast<int>(CharacterElementsIndex::FrontLayer))
        throw std::runtime_error("characterElementsIndex is 0 (behind) or 6 (in front), not " + std::to_string(value));
    return static_cast<CharacterElementsIndex>(value);
}

// A base drawer's member as a member of the derived type T, so T's field table can name it.
template <class T, class B, class M>
M T::*As(M B::*member) {
    // The language converts a base member pointer to a derived one implicitly, but not while
    // template arguments are being deduced. Callers therefore name T, and B and M follow from the
    // argument. It compiles only where B is T itself or an accessible, unambiguous, non-virtual
    // base of T.
    return member;
}

// Adds the fields declared in ExtendedCharacter to the table of T, which is that class or one
// derived from it. A shared field added here reaches all the drawers registered below; one added
// to a single registration reaches only that type. The builder is returned so that a caller can go
// on chaining.
template <class T>
engine::TypeBuilder<T> DrawerFields(engine::TypeBuilder<T> b) {
    // The index goes through Custom because it is an enum kept as a number: 6 is read as
    // FrontLayer and written back as 6, while a 5 throws while the document is being read.
    b.Assets("emotions", As<T>(&ExtendedCharacter::emotions))
        .Field("drawCharacterElements", As<T>(&ExtendedCharacter::drawCharacterElements))
        .Custom(
            "characterElementsIndex", [](T& c, const Json& v, ReadContext&) { c.characterElementsIndex = ReadIndex(v); },
            [](const T& c, WriteContext&) { return Json(static_cast<int>(c.characterElementsIndex)); })
        .Asset("temporaryHairSprite", As<T>(&ExtendedCharacter::temporaryHairSprite))
        .Asset("temporaryClothSprite", As<T>(&ExtendedCharacter::temporaryClothSprite))
        .Asset("temporaryAcessorySprite", As<T>(&ExtendedCharacter::temporaryAcessorySprite))
        .Assets("tempHairSprites", As<T>(&ExtendedCharacter::tempHairSprites))
        .Assets("tempClothSprites", As<T>(&ExtendedCharacter::tempClothSprites))
        .Assets("tempAcessorySprites", As<T>(&ExtendedCharacter::tempAcessorySprites))
        .Asset("temporaryCharacterMaterial", As<T>(&ExtendedCharacter::temporaryCharacterMaterial))
        .Assets("tempCharacterMaterial", As<T>(&ExtendedCharacter::tempCharacterMaterial))
        .Assets("characterElements", As<T>(&ExtendedCharacter::characterElements))
        .Assets("atlas", As<T>(&ExtendedCharacter::atlas));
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
    // _slots and _copyImages stay out of the table, since they are filled at run time from the
    // template and the running cross-fades.
    registry.Register<AccessoryItems>("AccessoryItems")
        .Asset("_nullSprite", &AccessoryItems::_nullSprite)
        .Ref("_imageRef", &AccessoryItems::_imageRef)
        .Ref("_container", &AccessoryItems::_container);

    DrawerFields(registry.Register<ExtendedCharacter>("ExtendedCharacter"));
    DrawerFields(registry.Register<ExtendedHero>("ExtendedHero")).Field("IsNPC", &ExtendedHero::IsNPC);
    // IsNPC is declared in ExtendedHero, so it needs As here, while the flashback members belong
    // to the registered type and are named directly.
    DrawerFields(registry.Register<CustomFlashbackCharacter>("CustomFlashbackCharacter"))
        .Field("IsNPC", As<CustomFlashbackCharacter>(&ExtendedHero::IsNPC))
        .Field("flashbackKey", &CustomFlashbackCharacter::flashbackKey)
        .Assets("flashbackRaceSprite", &CustomFlashbackCharacter::flashbackRaceSprite)
        .Assets("flashbackEmotionsAtlas", &CustomFlashbackCharacter::flashbackEmotionsAtlas)
        .Asset("flashbackCloth", &CustomFlashbackCharacter::flashbackCloth);
    DrawerFields(registry.Register<CustomizableCharacter>("CustomizableCharacter"));
}
