#pragma once
#include "common/Global.h"
#include <functional>
#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/SideRecord.h"
#include "engine/Sprite.h"
#include "flowchart/Command.h"
#include "story/runtime/say/ZEPAnimation.h"

namespace Quillon {

class Character;
class SayDialog;

// One line of dialogue. It is the episode's save point (block name and command item id, sent to the
// cloud with the stories part on every line), shows the line in its speaker's dialog with the
// speaker's portrait, and waits for the tap. When it ends it looks ahead in its block to decide
// whether the dialog stays for the next line or fades out.
class Say : public Command {
public:
    bool IsSavePoint() const override { return true; }
    using Action = std::function<void()>;
    using Picture = std::shared_ptr<const engine::Sprite>;
    // How the portrait comes in: runs `draw` where the portrait is to appear and `shown` once the
    // dialog may write. Unset, the portrait-entrance animation (ZEPAnimator) does it; tests and tools
    // may set their own.
    using Entrance = std::function<void(SayDialog& dialog, Character& speaker, Action draw, ZEP::ZEPAnimationType anim,
                                        Action shown)>;

    // The flags first: they fill the command's tail, as a long episode holds a great many lines.
    bool showAlways = true;
    bool extendPrevious = false; // kept for content; a line always replaces the text before it
    bool fadeWhenDone = true;
    bool waitForClick = true;
    bool stopVoiceover = true;
    bool waitForVO = false;
    std::string storyText; // a localization key or the line itself; the shown text once entered
    engine::Handle<Character> character;
    ZEP::ZEPAnimationType anim = ZEP::ZEPAnimationType::DEFAULT;
    int showCount = 1;
    int executionCount = 0;
    // What most lines leave unset: kept apart so that a long episode does not pay for it per line.
    struct Extras {
        std::string description;
        engine::Handle<engine::Object> characterEmotion;
        Picture emotionSprite;
        std::string EmotionId;
        Picture portrait;
        std::shared_ptr<const engine::AudioClip> voiceOverClip;
        engine::Handle<SayDialog> setSayDialog;
    };
    engine::SideRecord<Extras> extras;

    static inline common::Global<engine::Handle<Character>> PrevCharacter;
    static inline common::Global<engine::Handle<Say>> _lastSayCommand;
    static inline common::Global<Entrance> PortraitEntrance;

    void OnEnter() override;
    void OnExit() override;
    void OnReset() override { executionCount = 0; }
    void OnStopExecuting() override;
    std::string GetSummary() const override;
    Color GetButtonColor() const override { return {184 / 255.f, 210 / 255.f, 235 / 255.f, 1}; }

    virtual std::string GetStandardText() const { return storyText; }
    virtual void SetStandardText(const std::string& text);
    virtual std::string GetDescription() const { return extras->description; }
    virtual std::string GetStringId() const;
    virtual Character* _Character() const { return character.Get(); }
    virtual void _Character(Character* speaker);
    virtual engine::Object* _CharacterEmotion() const { return extras->characterEmotion.Get(); }
    virtual Picture _EmotionSprite() const { return extras->emotionSprite; }
    virtual void _EmotionSprite(Picture sprite) { extras.Edit().emotionSprite = std::move(sprite); }
    virtual Picture Portrait() const { return extras->portrait; }
    virtual void Portrait(Picture picture) { extras.Edit().portrait = std::move(picture); }
    virtual bool ExtendPrevious() const { return extendPrevious; }
    virtual void ExtendPrevious(bool extend) { extendPrevious = extend; }

    // The line as authored (its localization key), kept apart from the text shown: entering the line
    // again, or in another language, translates from the key.
    const std::string& LocalizationKey() const;
    // The line in the current language (the text as written when it has no translation), with
    // no-break spaces and line feeds as plain spaces and both ends trimmed.
    std::string TranslatedText() const;
    // What the dialog is given for the line: the translated text with the authors' own tags replaced
    // and the variables filled in (writer tags are still in it).
    std::string DisplayText() const;
    // The dialog a line of this command goes to: the speaker's own, else the command's, else the
    // active one.
    SayDialog* DialogForLine() const;

private:
    void Show(SayDialog& dialog, Character* speaker);
    std::string EmotionName() const;
    std::string Displayed(const std::string& translated) const; // DisplayText of a translated text
    engine::SideRecord<std::string> authoredKey_;               // made once the text shown differs from the key
    engine::Handle<SayDialog> lineDialog_;                      // the dialog this line was shown in
    bool shownThisTime_ = false;
};

} // namespace Quillon
