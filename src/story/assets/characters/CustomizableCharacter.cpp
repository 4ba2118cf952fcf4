/*
 * Draws a secondary character from two sources: the catalogue entry lists the outfits and
 * haircuts, and the story record holds the chosen position in each. Both are read at each drawing,
 * so a new choice shows after Redraw, which reuses the emotion of the last drawing.
 */
#include "story/assets/characters/CustomizableCharacter.h"

#include "engine/Log.h"
#include "player/records/NPCAvalibleItems.h"
#include "player/records/PurchasedItems.h"
#include "story/assets/catalogue/PlayedStory.h"
#include "story/assets/characters/CharacterDialogElements.h"

using engine::Log;

namespace {

// An absent list counts as empty.
std::size_t Count(const std::optional<std::vector<int>>& list) { return list ? list->size() : 0; }

} // namespace

NPCAvalibleItems* CustomizableCharacter::_avalibleItems() const {
    PurchasedItems* record = PlayedStory::Record();
    return record ? &record->GetNPCAvalibleItems(GetObject().Name()) : nullptr;
}

// Called for its side effect: with a current story, the record gets an entry for this character
// from the start.
void CustomizableCharacter::OnStart() { _avalibleItems(); }

CharacterElements CustomizableCharacter::GetCharacterElements(const Picture& portrait, const std::string& emotion) {
    activeEmotion = emotion;
    Picture cloth;
    Picture hair;
    // Without a catalogue entry, a story record or an item at the stored position, the layer's
    // picture stays null and is not shown.
    if (_customCharacter) {
        if (const auto* items = _avalibleItems()) {
            const auto outfit = PickAt(_customCharacter->clothes, items->currentCloth, "cloth");
            const auto haircut = PickAt(_customCharacter->haircuts, items->currentHaircut, "haircut");
            if (outfit) cloth = outfit->sprite;
            if (haircut) hair = haircut->sprite;
        }
    }
    return CharacterElements(cloth, hair, nullptr, characterElements, drawCharacterElements,
                             CharacterElementsIndex::BackLayer, ExtendedCharacter::GetEmotion(emotion), portrait,
                             nullptr);
}

bool CustomizableCharacter::isAvalible() {
    const auto* items = _avalibleItems();
    const bool hasEntry = _customCharacter != nullptr;
    // A single unlocked item leaves nothing to choose: 1 haircut and 1 cloth give false, 2
    // haircuts and no clothes give true.
    const bool available =
        hasEntry && items && (Count(items->avalibleHaircuts) > 1 || Count(items->avalibleClothes) > 1);
    Log::Info(Log::Format("CUSTOM CHARACTER != null {0} isAvalible {1}", hasEntry, available));
    return available;
}

void CustomizableCharacter::Redraw(const std::string& id) {
    if (GetObject().Name() != id) return;
    auto* portrait = PortraitOnShow(true);
    if (!portrait) return;
    HideCharacterElements();
    portrait->Draw(GetCharacterElements(nullptr, activeEmotion));
}
