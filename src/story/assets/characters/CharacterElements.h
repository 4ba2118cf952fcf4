#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "story/assets/catalogue/StoryAsset.h"

// Where a portrait's extra elements go among its layers: the sibling position of their container.
enum class CharacterElementsIndex {
    BackLayer = 0,  // behind every layer
    FrontLayer = 6, // in front of every layer
};

// Documents hold the index as its number; any number but these two is refused, naming the field.
inline CharacterElementsIndex ReadCharacterElementsIndex(const engine::Json& value, std::string_view field) {
    const int index = value.get<int>();
    if (index != static_cast<int>(CharacterElementsIndex::BackLayer) &&
        index != static_cast<int>(CharacterElementsIndex::FrontLayer))
        throw std::runtime_error(std::string(field) + " is 0 (behind) or 6 (in front), not " + std::to_string(index));
    return static_cast<CharacterElementsIndex>(index);
}

// The layer set of one drawing of a portrait, handed from a character's drawer to the portrait
// (CharacterDialogElements::Draw). A missing picture means the layer is not shown.
class CharacterElements {
public:
    using Picture = std::shared_ptr<const engine::Sprite>;
    using Pictures = std::vector<Picture>;
    using MaterialRef = std::shared_ptr<const engine::Material>;

    Picture cloth;
    Picture hair;
    Picture emotion;
    Picture race;    // the body
    Picture jewelry; // the single accessory layer, used when no sub-slot accessories are given
    std::vector<std::shared_ptr<StoryAsset>> JewerlyAssets; // accessories drawn in their sub-slots
    Pictures characterElements;                             // extra elements
    bool drawCharacterElements = false;
    CharacterElementsIndex characterElementsIndex = CharacterElementsIndex::BackLayer;
    MaterialRef material; // for the five main layers; none means the default material
    bool IsMirrorX = false;

    CharacterElements() = default;
    CharacterElements(Picture cloth, Picture hair, Picture jewelry, Pictures characterElements,
                      bool drawCharacterElements, CharacterElementsIndex characterElementsIndex, Picture emotion,
                      Picture race, MaterialRef material) {
        Set(std::move(cloth), std::move(hair), std::move(jewelry), std::move(characterElements), drawCharacterElements,
            characterElementsIndex, std::move(emotion), std::move(race), std::move(material));
    }

    // Overwrites the nine values the constructor takes; the sub-slot accessories and the mirror
    // flag stay as they are.
    void Set(Picture cloth_, Picture hair_, Picture jewelry_, Pictures characterElements_, bool drawCharacterElements_,
             CharacterElementsIndex characterElementsIndex_, Picture emotion_, Picture race_, MaterialRef material_) {
        cloth = std::move(cloth_);
        hair = std::move(hair_);
        jewelry = std::move(jewelry_);
        characterElements = std::move(characterElements_);
        drawCharacterElements = drawCharacterElements_;
        characterElementsIndex = characterElementsIndex_;
        emotion = std::move(emotion_);
        race = std::move(race_);
        material = std::move(material_);
    }

    // The key of an extra-element image: "{owner}_{picture's run-time instance number}". Pictures
    // are shared, one live instance per asset, so the instance's address is that number.
    static std::string ElementKey(const std::string& owner, const engine::Sprite& picture) {
        return owner + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(&picture));
    }
};
