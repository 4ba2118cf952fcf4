#pragma once
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "story/assets/characters/CharacterElements.h"

class CharacterDialogElements;

// What a speaking character offers the say dialog and the look commands: the layer set of its
// portrait for an emotion, temporary looks by name or picture, and its extra elements. The framework
// Character finds the component on its own object that implements this.
//
// Temporary looks by name pick the first candidate whose picture has exactly that name; a name no
// candidate has ("NULL", "none", anything else) clears the look. With a picture, the picture is the
// look and an empty one clears it.
class ICharacterDrawer {
public:
    using Picture = std::shared_ptr<const engine::Sprite>;

    virtual ~ICharacterDrawer() = default;

    // Not supported by the drawers: the say dialog asks GetCharacterElements and draws the result.
    virtual void DrawCharacter(CharacterDialogElements& portrait, const std::string& emotion) = 0;
    virtual CharacterElements GetCharacterElements(const Picture& portrait, const std::string& emotion) = 0;
    virtual void DrawCharacterElements(CharacterDialogElements& portrait) = 0;
    virtual void SetTempCloth(const std::string& name) = 0;
    virtual void SetTempHair(const std::string& name) = 0;
    virtual void SetTempAcessory(const std::string& name) = 0;
    virtual void SetTempCloth(const Picture& picture) = 0;
    virtual void SetTempHair(const Picture& picture) = 0;
    virtual void SetTempAcessory(const Picture& picture) = 0;
    virtual void SetDrawElements(bool draw, CharacterElementsIndex index) = 0;
    virtual void AddCharacterElement(const Picture& picture) = 0;
    virtual void RemoveCharacterElement(const Picture& picture) = 0;
};
