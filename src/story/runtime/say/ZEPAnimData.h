#pragma once
#include <functional>

#include "engine/Colour.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

class CharacterDialogElements;
class ICharacterDrawer;
namespace engine {
class UiImage;
class UiRect;
} // namespace engine

namespace ZEP {

// What the portrait entrance moves for one speaking character: the say dialog's character image (the
// rectangle that slides and its image), the dialog's portrait layers, the character's drawer, and the
// places and looks the slide goes between. Every scene object is held through a weak handle, so a
// record outliving its scene only stops acting on it.
//
// Every operation ends in its completion action, also when what it would move is gone: the say line
// waiting on it is always written.
class ZEPAnimData {
public:
    using Action = std::function<void()>;

    engine::Handle<ICharacterDrawer> drawer;
    engine::Handle<engine::UiRect> rt;
    engine::Handle<engine::UiImage> ci;
    engine::Handle<CharacterDialogElements> cde;
    engine::Vector2 characterPos; // where the portrait rests
    engine::Vector2 holderPos;    // where the slide starts and ends
    engine::Vector2 characterScale{1, 1};
    engine::Colour characterColor = engine::Colour::White();

    // Shows the layers: activates them, puts the image on the holder's place, draws, fades the layers'
    // content from 0.9 to 1 and slides the image to its resting place, both over `seconds`; the
    // completion runs when the slide ends (before returning for 0 seconds).
    void Show(float seconds, const Action& draw, Action completion) const;
    // Slides the image back to the holder's place, then runs the completion.
    void Hide(float seconds, Action completion) const;

    void SetAnchoredPos(engine::Vector2 position) { characterPos = position; }
    void SetHolderPos(engine::Vector2 position) { holderPos = position; }

    // Puts the image back as the record found it: resting place, scale and colour.
    void Reset() const;
    // Tween the image's alpha or colour, then run the completion, then Reset when `reset` is set.
    void SetAlpha(float seconds, float value, bool reset, Action completion) const;
    void SetColor(float seconds, engine::Colour colour, bool reset, Action completion) const;

private:
    void TweenColour(float seconds, engine::Colour colour, bool reset, Action completion) const;
};

} // namespace ZEP
