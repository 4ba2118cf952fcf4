#pragma once
#include <memory>
#include <string>

#include "story/assets/characters/CustomizableNPC.h"
#include "story/assets/characters/ExtendedCharacter.h"

class NPCAvalibleItems;

// The drawer of a secondary character whose clothes and haircut the player chooses: the outfit and
// hairstyle are the catalogue entry's items at the positions the story record holds for it.
class CustomizableCharacter : public ExtendedCharacter {
public:
    std::shared_ptr<const CustomizableNPC> _customCharacter; // the character's catalogue entry

    CharacterElements GetCharacterElements(const Picture& portrait, const std::string& emotion) override;
    using ExtendedCharacter::GetCharacterElements;

    // Whether the secondary-character panel offers this character: it has a catalogue entry and
    // more than one cloth or more than one haircut is unlocked.
    bool isAvalible();
    // Draws the portrait on show again when it shows this character and `id` is its object's name.
    void Redraw(const std::string& id);
    using ExtendedCharacter::Redraw;

    // This character's entry in the current story record, found or made by the object's name; null
    // without a current story. Looked up on each use: the record can be replaced under the scene.
    NPCAvalibleItems* _avalibleItems() const;

protected:
    void OnStart() override;
};
