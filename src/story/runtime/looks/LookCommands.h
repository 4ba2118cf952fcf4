#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "flowchart/Command.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/CharacterElements.h"

class StoryAsset;

namespace Quillon {

// The commands with which a story changes looks. Every one of them does its work on entering and goes
// on at once. Hero looks land in the selected playthrough of the current story, a character's own
// changes in its CharacterData (its id is the name of its object) and on its drawer. Only the commands
// that add to the wardrobe save the whole record; the rest travel with the next save (every say line
// writes the stories part).
//
// A command naming a character checks it first: without a character or without a drawer it writes
// its warning, goes on, and changes nothing.

using LookPicture = std::shared_ptr<const engine::Sprite>;

// ---- the hero's story look ----

class SetCloth : public Command {
public:
    int index = 0;
    bool addToGarderode = false;
    void OnEnter() override;
};

class SetHair : public Command {
public:
    int index = 0;
    bool addToGarderode = false;
    void OnEnter() override;
};

// Wears an accessory by id. Its document name carries a Cyrillic "с" ("SetTemporaryAcсessory") and
// stands apart from SetTemporaryAcessory, which gives a character a temporary accessory picture.
class SetAccessoryIndex : public Command {
public:
    static constexpr const char* DocumentType = "SetTemporaryAc\u0441essory";
    int index = 0;
    bool addToGarderode = false;
    void OnEnter() override;
};

class SetTempType : public Command {
public:
    int Type = 0;
    bool _addWardrobe = true;
    void OnEnter() override;
};

// Wears an accessory in its sub-slot (each member of a set in its own), or empties the sub-slot of
// `oldJew` when there is no new one.
class SetAccessory : public Command {
public:
    std::shared_ptr<StoryAsset> oldJew, newJew;
    bool addWardrobe = false;
    void OnEnter() override;
};

// Shows or hides an accessory sub-slot, or every sub-slot already known.
class SetStatusSlot : public Command {
public:
    std::shared_ptr<StoryAsset> JewSlot;
    bool _isDisable = false;
    bool _allSlots = false;
    void OnEnter() override;
};

// ---- temporary looks of any character ----

class SetTemporaryCloth : public Command {
public:
    engine::Handle<Character> character;
    LookPicture element;
    LookPicture cloth; // used (and kept in `element`) while `element` is not set

    Character* GetCharacter() const { return character.Get(); }
    void SetCharacter(Character* c);
    const LookPicture& Element() const { return element; }
    void Element(LookPicture picture) { element = std::move(picture); }
    // The story-script importer's setters: a character and a picture.
    void LoadData(Character* c, LookPicture picture);
    void LoadData(const std::vector<std::any>& data) override;

    void OnEnter() override;
    std::string GetSummary() const override;
};

class SetTemporaryHaircut : public Command {
public:
    engine::Handle<Character> character;
    LookPicture element;
    LookPicture hair; // used (and kept in `element`) while `element` is not set

    Character* GetCharacter() const { return character.Get(); }
    void SetCharacter(Character* c);
    const LookPicture& Element() const { return element; }
    void Element(LookPicture picture) { element = std::move(picture); }

    void OnEnter() override;
};

class SetTemporaryAcessory : public Command {
public:
    engine::Handle<Character> character;
    LookPicture element;
    // The story-script importer's setters: a character and a picture.
    void LoadData(Character* c, LookPicture picture);
    void LoadData(const std::vector<std::any>& data) override;
    void OnEnter() override;
};

class SetTemporaryItems : public Command {
public:
    engine::Handle<Character> character;
    LookPicture tempCloth, tempHaircut;
    void OnEnter() override;
};

class TempResetCommand : public Command {
public:
    engine::Handle<Character> character;
    bool resetCloth = false, resetHair = false, resetAcessory = false;
    void OnEnter() override;
};

// Takes the accessory off: the hero's story accessory and any drawer's temporary one.
class ClothResetCommand : public Command {
public:
    engine::Handle<Character> character;
    bool resetAcessory = false;
    void OnEnter() override;
};

class AddCharacterElement : public Command {
public:
    engine::Handle<Character> character;
    LookPicture element;
    void OnEnter() override;
};

class RemoveCharacterElement : public Command {
public:
    engine::Handle<Character> character;
    LookPicture element;
    void OnEnter() override;
};

class DrawElementsCommand : public Command {
public:
    engine::Handle<Character> character;
    bool drawElements = false;
    CharacterElementsIndex index = CharacterElementsIndex::BackLayer;
    void OnEnter() override;
};

// ---- a character's name, portrait and "met" mark ----

class CharacterNameCommand : public Command {
public:
    engine::Handle<Character> character;
    std::string name;
    void OnEnter() override;
};

class SetPortrait : public Command {
public:
    engine::Handle<Character> _character;
    std::string _portrait; // a portrait's name
    // The story-script importer's setter: the character and the picture's name (empty without one).
    void SetData(Character* c, const LookPicture& portrait);
    void OnEnter() override;
};

class OpenCharacterCommand : public Command {
public:
    engine::Handle<Character> character;
    void OnEnter() override;
    std::string GetSummary() const override;
};

// ---- flashbacks: the hero's outfit of now, worn again later as a temporary look ----

// Keeps the name of the hero's current outfit picture in the text variable "flashbackCloth".
class XKCopyClothCommand : public Command {
public:
    void OnEnter() override;
};

// Puts the outfit kept in "flashbackCloth" on the scene's hero as a temporary look.
class XKFlashbackStart : public Command {
public:
    void OnEnter() override;
};

void RegisterLookCommands(engine::ComponentRegistry& registry);

} // namespace Quillon
