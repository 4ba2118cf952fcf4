#pragma once
#include "common/Global.h"
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/Handle.h"
#include "story/runtime/say/ZEPAnimData.h"
#include "story/runtime/say/ZEPAnimation.h"
#include "story/runtime/views/View.h"

namespace Quillon {
class Character;
class SayDialog;
} // namespace Quillon

namespace ZEP {

// The portrait entrance's shared state for the process: the say command animates every line through
// it; background and view changes, the choice menu and scene start switch the portraits off, hide the
// last one or forget the previous line.
//
// Everything here refers to scene objects through weak handles: a character's record goes when the
// character goes, or when the portrait layers it moved went with their scene (the character's next
// line then makes a fresh one).
class ZEPAnimator {
public:
    using Action = std::function<void()>;
    using Records = std::map<std::weak_ptr<const Quillon::Character>, std::optional<ZEPAnimData>, std::owner_less<>>;

    // Per speaking character, its record; none for a character whose first dialog had no portrait.
    static inline common::Global<Records> dialogData;
    // The dialog and the speaker of the last line.
    static inline common::Global<engine::Handle<Quillon::SayDialog>> prevDialog;
    static inline common::Global<engine::Handle<Quillon::Character>> lastCharacter;
    // The previous dialog's portrait owner as it was on the last line. A dialog's owner changes with
    // each line it shows, so reading the previous dialog's owner now would, for the same dialog, read
    // the current line's speaker.
    static inline common::Global<engine::Handle<Quillon::Character>> prevOwner;
    // The camera view last chosen by a background change or a resumed save.
    static inline common::Global<engine::Handle<Quillon::View>> activeView;
    // Camera mode (pans toward the speaking dialog's side) until an older episode's scene switches to
    // slide mode for the rest of the process.
    static inline common::Global<bool> animation = true;

    // Animates the line's portrait, then runs the completion (which writes the line); `draw` builds
    // the speaker's layers as the portrait appears. A line without a dialog is written at once.
    static void ShowMeTheMoney(Quillon::SayDialog* dialog, Quillon::Character* character, Action draw,
                               ZEPAnimationType type, Action completion);
    // Slides the last speaker's portrait out over the out timer, then runs the completion (at once
    // when there is none).
    static void HideLast(Action completion);
    // The same, only while the last line's dialog is active.
    static void HideLast();
    // Switches every portrait's layers off; in camera mode also forgets the previous line.
    static void DisableAll();
    // Forgets the previous line's dialog and speaker.
    static void Clear();
    // The character's record; null when it has none. Valid until the next line or scene change.
    static ZEPAnimData* GetAnimData(const Quillon::Character* character);

    // Clears the previous line whenever a story scene's catalogue starts; once is enough.
    static void SubscribeToSceneStart();

    // Forgets everything (tests).
    static void ResetStatics();

private:
    // Drops the records whose character or portrait layers are gone.
    static void Prune();
    static void Bind(ZEPAnimData& record, Quillon::SayDialog& dialog, Quillon::Character& character, bool fresh);
};

} // namespace ZEP
