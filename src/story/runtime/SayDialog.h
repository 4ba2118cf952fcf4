#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

class CharacterDialogElements;
namespace engine {
class UiImage;
class UiRect;
} // namespace engine

namespace Quillon {

class Character;

// Stand-in for the say dialog: only what the portrait drawers read to redraw the portrait on show
// (the dialog in use, its portrait and who is speaking) and what the portrait entrance moves (the
// character image and the holder it slides from). The say dialog proper replaces this file.
class SayDialog : public engine::Component {
public:
    engine::Handle<CharacterDialogElements> dialogElements; // the portrait inside the dialog
    engine::Handle<Character> character;                    // the dialog's portrait owner
    // Where the portrait slides in from and out to; its right anchor tells the screen side.
    engine::Handle<engine::UiRect> holder;
    // The image the portrait's layers sit on; its object's rectangle is what slides.
    engine::Handle<engine::UiImage> characterImage;

    // The dialog in use and the character speaking in it; empty handles when none.
    static inline engine::Handle<SayDialog> ActiveSayDialog;
    static inline engine::Handle<Character> speakingCharacter;

    static Character* SpeakingCharacter() { return speakingCharacter.Get(); }
};

} // namespace Quillon
