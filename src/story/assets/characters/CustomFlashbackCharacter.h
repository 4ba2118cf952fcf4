#pragma once
#include <string>

#include "story/assets/characters/ExtendedHero.h"

// The hero's drawer in a story with flashbacks: while the flashback variable reads "True" the hero
// wears the flashback outfit and body, with faces from the flashback atlases.
class CustomFlashbackCharacter : public ExtendedHero {
public:
    std::string flashbackKey;                     // name of the story variable that marks the flashback
    Pictures flashbackRaceSprite;                 // bodies, by body-type id
    std::vector<AtlasRef> flashbackEmotionsAtlas; // faces, by body-type id
    Picture flashbackCloth;

    CharacterElements GetCharacterElements(const Picture& portrait, const std::string& emotion) override;
    using ExtendedHero::GetCharacterElements;
    Picture GetEmotion(const std::string& emotion) override;
    void Redraw(bool) override;

    // The selected save slot's variable named flashbackKey holds exactly "True".
    bool IsFlashback() const;
};
