#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Global.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Material.h"
#include "engine/SpriteAtlas.h"
#include "engine/ui/UiImage.h"
#include "story/assets/characters/CharacterElements.h"
#include "story/assets/characters/ICharacterDrawer.h"

class CharacterDialogElements;
namespace Quillon {
class Character;
}

// The drawer of any character: its portrait is the given picture (or its first portrait), the face
// of the emotion from its atlas or its emotion list, and the temporary looks and extra elements that
// flowchart commands give it. The hero and customizable characters derive from it.
class ExtendedCharacter : public engine::Component, public ICharacterDrawer {
public:
    using Pictures = std::vector<Picture>;
    using MaterialRef = std::shared_ptr<const engine::Material>;
    using AtlasRef = std::shared_ptr<const engine::SpriteAtlas>;
    using Registry = std::map<std::string, engine::Handle<engine::UiImage>>;

    static constexpr float width = 1200;
    static constexpr float height = 2500;

    // A registry of extra-element images keyed "{character object's name}_{picture's instance
    // number}": made on first use, dropped (none) when a plain or customizable drawer is destroyed.
    // Portraits register the images they show in their own registry (CharacterDialogElements).
    static std::optional<Registry>& allElements();

    Pictures emotions; // faces by picture name, used when the drawer has no atlas
    bool drawCharacterElements = false;
    CharacterElementsIndex characterElementsIndex = CharacterElementsIndex::BackLayer;
    Picture temporaryHairSprite;
    Picture temporaryClothSprite;
    Picture temporaryAcessorySprite;
    Pictures tempHairSprites; // candidates of a temporary pick by name
    Pictures tempClothSprites;
    Pictures tempAcessorySprites;
    MaterialRef temporaryCharacterMaterial;
    std::vector<MaterialRef> tempCharacterMaterial; // material candidates, by name
    Pictures characterElements;                     // extra elements
    std::string activeEmotion;                      // of the last layer set built, for a redraw
    std::vector<AtlasRef> atlas;                    // emotion atlases; the hero's: one per body-type id

    // ---- the drawer interface ----
    void DrawCharacter(CharacterDialogElements& portrait, const std::string& emotion) override;
    CharacterElements GetCharacterElements(const Picture& portrait, const std::string& emotion) override;
    void DrawCharacterElements(CharacterDialogElements& portrait) override;
    void SetTempCloth(const std::string& name) override;
    void SetTempHair(const std::string& name) override;
    void SetTempAcessory(const std::string& name) override;
    void SetTempCloth(const Picture& picture) override;
    void SetTempHair(const Picture& picture) override;
    void SetTempAcessory(const Picture& picture) override;
    void SetDrawElements(bool draw, CharacterElementsIndex index) override;
    void AddCharacterElement(const Picture& picture) override;
    void RemoveCharacterElement(const Picture& picture) override;

    // ---- the drawers' own operations ----
    virtual AtlasRef GetAtlas() const;
    virtual void SetTempCharacterMaterial(const std::string& name);
    // Draws the portrait on show again after a look change, when it shows this character.
    virtual void Redraw(bool);
    // Draws on `portrait` the temporary looks, the extra elements and the emotion's face over the
    // given body picture (not mirrored).
    virtual void DrawCharacter(CharacterDialogElements& portrait, const Picture& picture, const std::string& emotion);
    virtual void HideCharacter() {}
    // The temporary looks, the extra elements and the emotion's face (none for an empty name); no body.
    virtual CharacterElements GetCharacterElements(const std::string& emotion);
    virtual Picture GetEmotion(const std::string& emotion);

    void AddTempCloth(const Picture& picture);
    void AddTempHair(const Picture& picture);
    void AddTempAcessory(const Picture& picture);
    Picture GetClothSprite(const std::string& name) const;
    Picture GetHairSprite(const std::string& name) const;
    Picture GetAcesssorySprite(const std::string& name) const;
    MaterialRef GetCharacterMaterial(const std::string& name) const;

    // Hides every image of the drawer registry (making the empty registry when there is none).
    static void HideCharacterElements();

    // The framework character on this object; null when there is none.
    Quillon::Character* GetCharacter() const;

protected:
    void OnDestroyed() override;

    // The entry at a position taken from saved data, or none; a position outside the list is
    // logged, so that layer is left out rather than read past its list.
    template <class T>
    T PickAt(const std::vector<T>& list, int position, const char* what) const {
        if (position >= 0 && static_cast<std::size_t>(position) < list.size())
            return list[static_cast<std::size_t>(position)];
        LogOutOfRange(what, position, list.size());
        return T{};
    }
    void LogOutOfRange(const char* what, int position, std::size_t size) const;

    // The portrait of the say dialog in use, when that dialog shows this drawer's character; with
    // `dialogOwnPortrait` the portrait component on the dialog's own object, else its dialogElements.
    CharacterDialogElements* PortraitOnShow(bool dialogOwnPortrait) const;

public:
    // What the say dialog in use shows for a speaker: the portrait (with `dialogOwnPortrait` the one
    // on the dialog's own object), none when it shows someone else. Bound by the say dialog as it
    // wakes; unbound, there is no dialog and no portrait on show.
    static inline common::Hook<CharacterDialogElements*(const Quillon::Character& speaker, bool dialogOwnPortrait)>
        ShownPortrait;
};
