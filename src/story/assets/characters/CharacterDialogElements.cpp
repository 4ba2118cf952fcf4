/*
 * Turns a layer set into pictures on the portrait's images. Draw mirrors the portrait, fills the
 * layers, lets sub-slot accessories replace the single accessory layer, then rebuilds the extra
 * elements in their container. The extra images sit in one registry shared by the portraits, so a
 * Draw also removes those of other portraits. OnWake reads the resting scale that mirroring relies
 * on.
 */
#include "story/assets/characters/CharacterDialogElements.h"
#include "common/Global.h"

#include "engine/Host.h"
#include "player/records/StoryData.h"
#include "story/assets/catalogue/AccessoryItems.h"
#include "story/assets/catalogue/PlayedStory.h"

using engine::UiImage;

namespace {

// A null picture switches the layer off and also clears its sprite, so no earlier picture lingers.
void SetLayer(UiImage* layer, const CharacterElements::Picture& picture) {
    if (!layer) return;
    layer->Enable(picture != nullptr);
    layer->sprite = picture;
}

// The saved visibility of an accessory sub-slot; a sub-slot with no entry is visible.
bool SlotVisible(const std::string& id) {
    const StoryData* data = PlayedStory::HeroData();
    // Without hero data or a saved status map there is nothing to hide by, so the slot counts as
    // visible.
    if (!data || !data->CurrentSlotStatus) return true;
    const auto& status = *data->CurrentSlotStatus;
    const auto it = status.find(id);
    return it == status.end() || it->second;
}

} // namespace

std::map<std::string, engine::Handle<UiImage>>& CharacterDialogElements::allElements() {
    static common::Global<std::map<std::string, engine::Handle<UiImage>>> registry;
    return registry;
}

void CharacterDialogElements::OnWake() {
    if (const auto* rect = GetObject().Get<engine::UiRect>()) defaultX = rect->localScale.x;
}

void CharacterDialogElements::HideCharacterElements() {
    auto& registry = allElements();
    for (auto& [key, image] : registry)
        if (auto* i = image.Get()) i->GetObject().Destroy();
    registry.clear();
}

void CharacterDialogElements::Draw(const CharacterElements& ce) {
    // Set from the waking scale, not by flipping the current one: with 0.8 at waking, two mirrored
    // draws in a row both give -0.8.
    if (auto* rect = GetObject().Get<engine::UiRect>()) rect->localScale.x = ce.IsMirrorX ? -defaultX : defaultX;

    UiImage* const race = raceImage.Get();
    UiImage* const cloth = clothImage.Get();
    UiImage* const hair = hairImage.Get();
    UiImage* const jewelry = jewelryImage.Get();
    UiImage* const emotion = emotionImage.Get();
    SetLayer(cloth, ce.cloth);
    SetLayer(hair, ce.hair);
    SetLayer(emotion, ce.emotion);
    SetLayer(race, ce.race);

    auto* accessories = GetObject().Get<AccessoryItems>();
    if (accessories) accessories->ClearAll();
    if (accessories && !ce.JewerlyAssets.empty()) {
        // The sub-slots take over from the single layer. A portrait without AccessoryItems goes to
        // the other branch even when the set lists accessories.
        if (jewelry) jewelry->Enable(false);
        for (const auto& accessory : ce.JewerlyAssets) {
            if (!accessory || !accessory->SlotSO) continue;
            UiImage* slot = accessories->GetSlot(accessory->SlotSO);
            if (!slot) continue;
            if (!SlotVisible(accessory->SlotSO->ID)) {
                // A sub-slot made just now holds the template's picture, not the empty one ClearAll gave
                // the others; a hidden sub-slot shows the empty picture either way.
                slot->SetAlpha(0);
                slot->sprite = accessories->NullSprite();
                continue;
            }
            slot->SetAlpha(1);
            slot->sprite = accessory->GetSprite();
        }
    } else {
        SetLayer(jewelry, ce.jewelry);
    }

    if (emotion) emotion->useSpriteMesh = true;

    for (auto* layer : {race, cloth, hair, jewelry, emotion})
        if (layer) layer->material = ce.material;

    // Done before the early return, so a set without extra elements still removes the old images.
    HideCharacterElements();
    engine::Object* container = characterElements.Get();
    if (!ce.drawCharacterElements || ce.characterElements.empty() || !container) return;
    auto& registry = allElements();
    for (const auto& picture : ce.characterElements) {
        if (!picture) continue;
        const std::string key = CharacterElements::ElementKey(GetObject().Name(), *picture);
        // The registry was just emptied, so an image is found here only when the same picture
        // stands twice in the list.
        if (auto* shown = registry[key].Get()) {
            shown->Enable(true);
        } else {
            engine::Object& node = engine::Host::Current().CreateObject(key, container);
            auto& rect = node.Add<engine::UiRect>();
            rect.size = {width, height};
            auto& image = node.Add<UiImage>();
            image.preserveAspect = true;
            image.sprite = picture;
            registry[key] = image.GetHandle<UiImage>();
        }
        container->SetSiblingIndex(static_cast<std::size_t>(ce.characterElementsIndex));
    }
}
