/*
 * Builds the hero's layers anew for each drawing, choosing between the flashback pictures and the
 * catalogue's current ones by a variable of the saved story. IsFlashback is asked each time rather
 * than remembered, so a changed variable takes effect at the next drawing or Redraw, which repeats
 * the last emotion.
 */
#include "story/assets/characters/CustomFlashbackCharacter.h"

#include "engine/Log.h"
#include "player/records/StoryData.h"
#include "story/assets/catalogue/PlayedStory.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/characters/CharacterDialogElements.h"

bool CustomFlashbackCharacter::IsFlashback() const {
    const StoryData* data = PlayedStory::HeroData();
    if (!data || flashbackKey.empty()) return false;
    const auto& variables = data->VariablesForSaving();
    if (!variables) return false;
    // The first variable of that name decides, and the comparison is exact: "true" or "1" does not
    // count.
    for (const auto& v : *variables)
        if (v.name == flashbackKey) return v.value == "True";
    return false;
}

CharacterElements CustomFlashbackCharacter::GetCharacterElements(const Picture&, const std::string& emotion) {
    activeEmotion = emotion;
    const bool flashback = IsFlashback();
    StoryDB* db = Catalogue();

    Picture cloth = flashback ? flashbackCloth : (db ? db->GetCurrentClothSprite() : nullptr);
    // A temporary outfit wins over both the flashback outfit and the catalogue's.
    if (temporaryClothSprite) cloth = temporaryClothSprite;
    Picture body = flashback ? PickAt(flashbackRaceSprite, CurrentRace(), "flashback body")
                             : (db ? db->GetCurrentRaceSprite() : nullptr);
    Picture hair = temporaryHairSprite ? temporaryHairSprite : (db ? db->GetCurrentHairSprite() : nullptr);
    // The flashback hero keeps the bought accessory; a temporary one is not shown.
    Picture jewelry = db ? db->GetJewelrySprite() : nullptr;

    CharacterElements ce(cloth, hair, jewelry, characterElements, drawCharacterElements,
                         CharacterElementsIndex::BackLayer, GetEmotion(emotion), body, nullptr);
    AddSubSlotAccessories(ce);
    return ce;
}

CustomFlashbackCharacter::Picture CustomFlashbackCharacter::GetEmotion(const std::string& emotion) {
    if (!IsFlashback()) return ExtendedHero::GetEmotion(emotion);
    // Faces are picked by the same race number as the body, so the two flashback lists must keep
    // the same order.
    const auto faces = PickAt(flashbackEmotionsAtlas, CurrentRace(), "flashback emotion atlas");
    return faces ? faces->GetSprite(emotion) : nullptr;
}

void CustomFlashbackCharacter::Redraw(bool) {
    auto* portrait = PortraitOnShow(true);
    if (!portrait) return;
    engine::Log::Info("redraw");
    HideCharacterElements();
    portrait->Draw(GetCharacterElements(nullptr, activeEmotion));
}
