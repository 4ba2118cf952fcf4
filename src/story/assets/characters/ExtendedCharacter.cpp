/*
 * Keeps the temporary outfit, hair, accessory and material, the lists they are looked up in by
 * name, and the extra elements, and packs them into a CharacterElements for the portrait to draw.
 * The setters only change this state; nothing appears until a layer set is built and drawn.
 * Derived drawers replace steps such as GetCharacterElements, GetEmotion or Redraw and reuse the
 * rest. Extra-element images are looked up in a registry shared by the drawers.
 */
#include "story/assets/characters/ExtendedCharacter.h"
#include "common/Global.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/Object.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/CharacterDialogElements.h"

using engine::Log;

namespace {

template <class T>
std::shared_ptr<const T> FirstNamed(const std::vector<std::shared_ptr<const T>>& list, const std::string& name) {
    // Null entries are skipped, and the first of several equal names wins.
    for (const auto& item : list)
        if (item && item->name == name) return item;
    return nullptr;
}

template <class T>
void AddOnce(std::vector<T>& list, const T& item) {
    // The items added here are shared pointers, so this compares identity: two different pictures
    // with the same name both go in, and FirstNamed then finds the earlier.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

} // namespace

std::optional<ExtendedCharacter::Registry>& ExtendedCharacter::allElements() {
    // Holds no map until HideCharacterElements makes one, and again after a drawer is destroyed,
    // so test it before looking inside.
    static common::Global<std::optional<Registry>> registry;
    return registry;
}

Quillon::Character* ExtendedCharacter::GetCharacter() const { return GetObject().Get<Quillon::Character>(); }

void ExtendedCharacter::LogOutOfRange(const char* what, int position, std::size_t size) const {
    Log::Warning(Log::Format("{0}: {1} position {2} is outside its list of {3}; that layer is not drawn",
                             GetObject().Name(), what, position, size));
}

// ---- the drawer interface ----

void ExtendedCharacter::DrawCharacter(CharacterDialogElements&, const std::string&) {
    // Drawing goes through GetCharacterElements and the portrait's Draw; nothing is drawn here.
    Log::Warning("DrawCharacter(portrait, emotion) is not supported by " + GetObject().Name() +
                 "; draw its GetCharacterElements on the portrait");
}

CharacterElements ExtendedCharacter::GetCharacterElements(const Picture& portrait, const std::string& emotion) {
    Picture body = portrait;
    const auto* character = GetCharacter();
    // With no picture given, the character's first portrait serves as the body; a character
    // without portraits leaves the body layer off.
    if (!body && character && !character->portraits.empty()) body = character->portraits.front();
    CharacterElements ce(temporaryClothSprite, temporaryHairSprite, temporaryAcessorySprite, characterElements,
                         drawCharacterElements, characterElementsIndex, GetEmotion(emotion), body,
                         temporaryCharacterMaterial);
    // The constructor does not take the mirror flag, so it is set afterwards.
    ce.IsMirrorX = character && character->IsMirrorX;
    return ce;
}

void ExtendedCharacter::DrawCharacterElements(CharacterDialogElements&) {}

void ExtendedCharacter::SetTempCloth(const std::string& name) {
    // An unknown name yields null, which takes the temporary outfit off; the hair and accessory
    // setters work the same way.
    temporaryClothSprite = FirstNamed(tempClothSprites, name);
}
void ExtendedCharacter::SetTempHair(const std::string& name) {
    temporaryHairSprite = FirstNamed(tempHairSprites, name);
}
void ExtendedCharacter::SetTempAcessory(const std::string& name) {
    temporaryAcessorySprite = FirstNamed(tempAcessorySprites, name);
}
void ExtendedCharacter::SetTempCloth(const Picture& picture) { temporaryClothSprite = picture; }
void ExtendedCharacter::SetTempHair(const Picture& picture) { temporaryHairSprite = picture; }
void ExtendedCharacter::SetTempAcessory(const Picture& picture) { temporaryAcessorySprite = picture; }

void ExtendedCharacter::SetDrawElements(bool draw, CharacterElementsIndex index) {
    drawCharacterElements = draw;
    characterElementsIndex = index;
}

void ExtendedCharacter::AddCharacterElement(const Picture& picture) {
    if (picture) AddOnce(characterElements, picture);
}

void ExtendedCharacter::RemoveCharacterElement(const Picture& picture) {
    try {
        // Tested first because the key below is made from the picture itself.
        if (!picture) return;
        // Taken out of the list before the registry is consulted, so later layer sets omit it even
        // when no image is registered.
        std::erase(characterElements, picture);
        auto& registry = allElements();
        if (!registry) return;
        const auto it = registry->find(CharacterElements::ElementKey(GetObject().Name(), *picture));
        if (it == registry->end()) return;
        if (auto* image = it->second.Get()) image->GetObject().Destroy();
        registry->erase(it);
    } catch (const std::exception& e) {
        Log::Error(std::string("Catched exception in RemoveCharacterElement ") + "ExtendedCharacter" + " " + e.what());
    }
}

// ---- the drawers' own operations ----

ExtendedCharacter::AtlasRef ExtendedCharacter::GetAtlas() const { return atlas.empty() ? nullptr : atlas.front(); }

void ExtendedCharacter::SetTempCharacterMaterial(const std::string& name) {
    // An unknown name gives null, which stands for the default material.
    temporaryCharacterMaterial = GetCharacterMaterial(name);
}

void ExtendedCharacter::Redraw(bool) {}

void ExtendedCharacter::DrawCharacter(CharacterDialogElements& portrait, const Picture& picture,
                                      const std::string& emotion) {
    // The picture is used as given, with no fallback to the first portrait, and the mirror flag
    // stays false.
    portrait.Draw(CharacterElements(temporaryClothSprite, temporaryHairSprite, temporaryAcessorySprite,
                                    characterElements, drawCharacterElements, characterElementsIndex,
                                    GetEmotion(emotion), picture, temporaryCharacterMaterial));
}

// An empty emotion gives no face and skips the lookup; the body is null in this layer set.
CharacterElements ExtendedCharacter::GetCharacterElements(const std::string& emotion) {
    return CharacterElements(temporaryClothSprite, temporaryHairSprite, temporaryAcessorySprite, characterElements,
                             drawCharacterElements, characterElementsIndex,
                             emotion.empty() ? nullptr : GetEmotion(emotion), nullptr, temporaryCharacterMaterial);
}

ExtendedCharacter::Picture ExtendedCharacter::GetEmotion(const std::string& emotion) {
    // An atlas, when there is one, is the only source: a name it lacks is not sought in the
    // emotions list.
    if (const auto faces = GetAtlas()) return faces->GetSprite(emotion);
    return FirstNamed(emotions, emotion);
}

void ExtendedCharacter::AddTempCloth(const Picture& picture) {
    // Only makes the picture findable by name; SetTempCloth is what puts it on.
    if (picture) AddOnce(tempClothSprites, picture);
}
void ExtendedCharacter::AddTempHair(const Picture& picture) {
    if (picture) AddOnce(tempHairSprites, picture);
}
void ExtendedCharacter::AddTempAcessory(const Picture& picture) {
    if (picture) AddOnce(tempAcessorySprites, picture);
}

ExtendedCharacter::Picture ExtendedCharacter::GetClothSprite(const std::string& name) const {
    return FirstNamed(tempClothSprites, name);
}
ExtendedCharacter::Picture ExtendedCharacter::GetHairSprite(const std::string& name) const {
    return FirstNamed(tempHairSprites, name);
}
ExtendedCharacter::Picture ExtendedCharacter::GetAcesssorySprite(const std::string& name) const {
    return FirstNamed(tempAcessorySprites, name);
}
ExtendedCharacter::MaterialRef ExtendedCharacter::GetCharacterMaterial(const std::string& name) const {
    return FirstNamed(tempCharacterMaterial, name);
}

void ExtendedCharacter::HideCharacterElements() {
    try {
        auto& registry = allElements();
        if (!registry) registry.emplace();
        // Images are switched off, not destroyed, so their entries stay in the registry.
        for (auto& [key, image] : *registry)
            if (auto* i = image.Get()) i->Enable(false);
    } catch (const std::exception& e) {
        Log::Error(std::string("Catched exception in HideCharacterElements ") + "ExtendedCharacter" + " " + e.what());
    }
}

// Empties the registry for the other drawers as well; the images themselves are not destroyed
// here.
void ExtendedCharacter::OnDestroyed() { allElements().reset(); }

CharacterDialogElements* ExtendedCharacter::PortraitOnShow(bool dialogOwnPortrait) const {
    const auto* character = GetCharacter();
    // Null when the object has no Character or ShownPortrait is not set, so callers must test the
    // result before drawing.
    return character && ShownPortrait ? ShownPortrait(*character, dialogOwnPortrait) : nullptr;
}
