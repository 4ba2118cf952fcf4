#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Colour.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "story/assets/characters/ICharacterDrawer.h"

class ExtendedCharacter;

namespace Quillon {

class SayDialog;

// A character of the story that can speak: its name key and colour, its portraits, its typing
// sound, its own say dialog and where its portrait rests. A character's id is its object's name.
// Which pictures make up its portrait is up to the drawer component on the same object.
class Character : public engine::Component {
public:
    using Picture = std::shared_ptr<const engine::Sprite>;

    std::string nameText; // localization key of the shown name
    engine::Colour nameColor = engine::Colour::White();
    std::string silhouetteId; // name of the portrait that stands for "no portrait"
    std::shared_ptr<const engine::AudioClip> soundEffect;
    std::vector<Picture> portraits;
    engine::Handle<engine::Object> PointMove; // optional: the portrait's resting place
    std::string PortraitBinded;               // name of the preferred portrait
    engine::Handle<SayDialog> setSayDialog;   // the character's own dialog
    bool IsMirrorX = false;

    // The component on this object that draws its portrait; null when there is none. Found when
    // the character wakes, and again later while none has been found (a drawer added afterwards).
    ICharacterDrawer* CharacterDrawer();
    // The drawer as the base drawer type, when it is one (cached like the drawer).
    ExtendedCharacter* GetExtendedCharacter();

    const std::string& NameText() const { return nameText; }
    const std::vector<Picture>& Portraits() const { return portraits; }
    SayDialog* SetSayDialog() const { return setSayDialog.Get(); }
    void SetSayDialog(engine::Handle<SayDialog> dialog) { setSayDialog = std::move(dialog); }

protected:
    void OnWake() override;

private:
    engine::Handle<ICharacterDrawer> _characterDrawer;
    engine::Handle<ExtendedCharacter> _extendedCharacter;
};

} // namespace Quillon
