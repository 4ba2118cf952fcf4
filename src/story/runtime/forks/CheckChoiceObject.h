#pragma once
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "flowchart/Command.h"
#include "story/runtime/choices/ChoiceObject.h"

namespace Quillon {

class Character;

// Dresses a character in what the player owns: for each list in order, every item the playthrough
// or the story's wardrobe owns is put on the character as its temporary outfit, hairstyle or
// accessory (by picture), and the character's saved look takes the picture's name. So the last
// owned item of each kind is the one that stays. Goes on at once.
class CheckChoiceObject : public Command {
public:
    engine::Handle<Character> character;
    std::vector<ChoiceObject> objects;

    void OnEnter() override;
    std::string GetSummary() const override;
    Color GetButtonColor() const override { return {221 / 255.f, 184 / 255.f, 169 / 255.f, 1}; }
};

} // namespace Quillon
