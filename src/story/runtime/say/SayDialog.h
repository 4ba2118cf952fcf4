#pragma once
#include "common/Global.h"
#include "engine/SingleInstance.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Colour.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/UiFitter.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

class CharacterDialogElements;
class SpaceRect;

namespace Quillon {

class Character;
class Writer;

// The box a say line is shown in: the speaker's name, the line typed out by the dialog's writer, and
// the speaker's portrait. One per dialog style (narrator, hero, secondary characters) is scene
// content; a scene without one gets a copy of the template "Prefabs/SayDialog".
//
// The dialog remembers the keys of the line and the name it shows, so a language switch can show
// them again in the new language.
class SayDialog : public engine::Component {
public:
    using Action = std::function<void()>;

    // Lines up to this many characters are centred; longer ones are left-aligned.
    static constexpr std::size_t CentredLength = 28;
    static constexpr double RebuildTextFade = 0.32;
    static constexpr double RebuildResize = 0.3;

    float fadeDuration = 0.25f;
    engine::Handle<engine::Object> continueButton;
    engine::Handle<engine::Object> dialogCanvas;
    engine::Handle<engine::UiText> nameText;
    engine::Handle<engine::Object> nameObject; // the name box, hidden for a line without a speaker
    engine::Handle<engine::Object> nameTextGO;
    engine::Handle<Character> character;                    // the dialog's portrait owner
    engine::Handle<CharacterDialogElements> dialogElements; // the portrait inside the dialog
    engine::Handle<engine::UiRect> holder;                  // the portrait's holder (its anchors place the entrance)
    engine::Handle<Character> prevSpeakingCharacter;
    engine::Handle<engine::UiText> storyText;
    engine::Handle<engine::Object> storyTextGO;
    engine::Handle<engine::UiImage> characterImage;
    bool fitTextWithImage = true;
    bool closeOtherDialogs = false;
    engine::Handle<Writer> writer;
    engine::Handle<engine::UiGroup> canvasGroup;
    bool fadeWhenDone = true;
    float targetAlpha = 0;
    float fadeCoolDownTimer = 0;
    std::string storyKey;         // the key of the line shown
    std::string characterNameKey; // the key of the name shown
    engine::Colour NameColor = engine::Colour::White();
    engine::RoutineId sayCoroutine = 0;
    engine::Handle<engine::UiFitter> _content; // the text box's layout fitter, found on first use

    // ---- the dialogs of the scene ----
    static inline engine::SingleInstance<SayDialog> ActiveSayDialog;
    static inline common::Global<std::vector<engine::Handle<SayDialog>>>
        activeSayDialogs; // those that have initialised
    static inline common::Global<engine::Handle<Character>> speakingCharacter;

    // The active dialog; else the first live initialised one; else a new inactive copy of
    // "Prefabs/SayDialog" named "SayDialog". Null when there is none and no template.
    static SayDialog* GetSayDialog();
    // Forgets the initialised dialogs (before an episode starts).
    static void CleatDialogs();
    // Hides every initialised dialog.
    static void Close();
    static Character* SpeakingCharacter() { return speakingCharacter.Get(); }

    // Joins the initialised dialogs (once) and ties the writer to the story text.
    void Init();
    void SetActive(bool state);
    // The dialog's portrait owner and the speaking character; no character hides the name box.
    void SetCharacter(Character* speaker);
    // The name shown: the speaker's name key in its translation (the key itself when it has none).
    void UpdateCharacterName(Character* speaker);
    void SetCharacterName(const std::string& name, engine::Colour colour);

    // Shows a line: fades in (when `animate`), lets the writer type it and runs `onComplete` after
    // the tap (when `waitForInput`). `key` is the line as authored, kept for re-translation.
    void Say(const std::string& text, const std::string& key, bool clearPrevious, bool waitForInput, bool fadeWhenDone,
             bool stopVoiceover, bool waitForVO, std::shared_ptr<const engine::AudioClip> voiceOverClip,
             Action onComplete, bool animate = true);
    void Stop();
    void Clear();
    // Fades out, then deactivates (unless a new line came meanwhile).
    void Off();
    // Before a speaker's portrait comes in: a dialog that is hidden or fading out shows again, empty
    // and with its portrait off until the entrance draws it, so the portrait is seen sliding in. A
    // dialog on show is left as it is.
    void Appear();
    // Resizes the text box smoothly to the size of the next line (a following line of the same speaker),
    // given as the dialog will be given it; its writer tags take no room.
    void Rebuild(const std::string& nextText);
    // The same resize with instant text, at once and for the line the dialog is given next: the box
    // takes the size of the text it shows, and a line looked ahead at (perhaps one that a condition
    // passes over) is neither translated nor laid out.
    void RebuildForNextLine();
    // After a language change: the line and the name again, from their keys.
    void SayLocalization();

    bool IsWriting() const;
    // The spacing element among the dialog's objects, found on first use; null when it has none.
    ::SpaceRect* Spacing();

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    engine::UiFitter* Content();
    engine::UiRect* Box(); // the text box, when the dialog has a fitted box and a story text
    void ApplyResize(const std::string& line);
    void FadeTo(float alpha, Action onComplete);
    bool offPending_ = false; // an Off fade whose end still deactivates the dialog
    engine::Handle<::SpaceRect> spacing_;
    struct Resize {
        engine::Vector2 from; // the box's size before the next line
        int lines = 0;        // the lines it held then
    };
    std::optional<Resize> resize_; // the next line's resize, waiting for its text
};

} // namespace Quillon
