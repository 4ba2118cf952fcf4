/*
 * Describes the say room's types to the component registry: each gets a name and a table pairing
 * text keys with member pointers. No component is created here and no member is read or written;
 * the function only fills in descriptions. Every key repeats its member's name letter for letter,
 * odd spellings such as PortraitBinded included. Say goes through RegisterCommand, while the
 * others are registered directly as components.
 */
#include "story/runtime/say/SayComponents.h"

#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flowchart/CommandRegistration.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/CharacterDialogElements.h"
#include "story/runtime/say/CustomTag.h"
#include "story/runtime/say/Notification.h"
#include "story/runtime/say/NotificationPanel.h"
#include "story/runtime/say/Say.h"
#include "story/runtime/say/SayDialog.h"
#include "story/runtime/say/Writer.h"

namespace Quillon {

// A key is a plain string, so renaming a member in C++ leaves its key as it was. Whatever looks a
// field up by name goes by the key.
void RegisterSayComponents(engine::ComponentRegistry& registry) {
    {
        auto b = registry.Register<NotificationPanel>("NotificationPanel");
        b.Field("countdown", &NotificationPanel::countdown);
        b.Field("infoNotification", &NotificationPanel::infoNotification);
        b.Field("statNotification", &NotificationPanel::statNotification);
    }
    {
        auto b = registry.Register<Notification>("Notification");
        b.Field("note", &Notification::note);
        b.Field("statCounter", &Notification::statCounter);
        b.Field("icon", &Notification::icon);
        b.Field("m_fadeDuration", &Notification::m_fadeDuration);
        b.Field("alpha", &Notification::alpha);
        b.Field("noteText", &Notification::noteText);
        b.Field("counterText", &Notification::counterText);
        b.Field("iconImage", &Notification::iconImage);
        b.Field("canvasGroup", &Notification::canvasGroup);
    }
    // SayDialog::UpdateCharacterName passes nameText through the translator, so it holds a
    // translation key, or the plain name when there is no translation. SayDialog::Say hands
    // soundEffect to the writer as its typing sound for a line without a voice clip.
    registry.Register<Character>("Character")
        .Field("nameText", &Character::nameText)
        .Field("nameColor", &Character::nameColor)
        .Field("silhouetteId", &Character::silhouetteId)
        .Asset("soundEffect", &Character::soundEffect)
        .Assets("portraits", &Character::portraits)
        .Ref("PointMove", &Character::PointMove)
        .Field("PortraitBinded", &Character::PortraitBinded)
        .Ref("setSayDialog", &Character::setSayDialog)
        .Field("IsMirrorX", &Character::IsMirrorX);
    registry.Register<CustomTag>("CustomTag")
        .Field("tagStartSymbol", &CustomTag::tagStartSymbol)
        .Field("tagEndSymbol", &CustomTag::tagEndSymbol)
        .Field("replaceTagStartWith", &CustomTag::replaceTagStartWith)
        .Field("replaceTagEndWith", &CustomTag::replaceTagEndWith);
    // Writer::OnWake and Writer::OnEnabled both assign writingSpeed from the player's settings, so
    // a value set through this entry lasts only until they run.
    registry.Register<Writer>("Writer")
        .Field("writingSpeed", &Writer::writingSpeed)
        .Field("punctuationPause", &Writer::punctuationPause)
        .Field("hiddenTextColor", &Writer::hiddenTextColor)
        .Field("writeWholeWords", &Writer::writeWholeWords)
        .Field("forceRichText", &Writer::forceRichText)
        .Field("instantComplete", &Writer::instantComplete)
        .Field("doReadAheadText", &Writer::doReadAheadText)
        .Ref("targetText", &Writer::targetText);
    // Some references may stay unset: OnWake looks for writer and canvasGroup on the dialog's own
    // object, and Init takes nameText and storyText from nameTextGO and storyTextGO. A set
    // reference is kept. The value of fadeWhenDone is replaced by each call of SayDialog::Say.
    registry.Register<SayDialog>("SayDialog")
        .Field("fadeDuration", &SayDialog::fadeDuration)
        .Ref("continueButton", &SayDialog::continueButton)
        .Ref("dialogCanvas", &SayDialog::dialogCanvas)
        .Ref("nameText", &SayDialog::nameText)
        .Ref("nameObject", &SayDialog::nameObject)
        .Ref("nameTextGO", &SayDialog::nameTextGO)
        .Ref("character", &SayDialog::character)
        .Ref("dialogElements", &SayDialog::dialogElements)
        .Ref("holder", &SayDialog::holder)
        .Ref("storyText", &SayDialog::storyText)
        .Ref("storyTextGO", &SayDialog::storyTextGO)
        .Ref("characterImage", &SayDialog::characterImage)
        .Field("fitTextWithImage", &SayDialog::fitTextWithImage)
        .Field("closeOtherDialogs", &SayDialog::closeOtherDialogs)
        .Ref("writer", &SayDialog::writer)
        .Ref("canvasGroup", &SayDialog::canvasGroup)
        .Field("fadeWhenDone", &SayDialog::fadeWhenDone);
    // The entries with two pointers reach a value inside Say::extras: the first names the holder,
    // the second the member of Say::Extras. The key stays flat, so moving a value into or out of
    // the extras changes the pointers here but not the key.
    RegisterCommand<Say>(registry, "Say")
        .Field("storyText", &Say::storyText)
        .Field("description", &Say::extras, &Say::Extras::description)
        .Ref("character", &Say::character)
        .Field("anim", &Say::anim)
        .Field("characterEmotion", &Say::extras, &Say::Extras::characterEmotion)
        .Field("emotionSprite", &Say::extras, &Say::Extras::emotionSprite)
        .Field("EmotionId", &Say::extras, &Say::Extras::EmotionId)
        .Field("portrait", &Say::extras, &Say::Extras::portrait)
        .Field("voiceOverClip", &Say::extras, &Say::Extras::voiceOverClip)
        .Field("showAlways", &Say::showAlways)
        .Field("showCount", &Say::showCount)
        .Field("extendPrevious", &Say::extendPrevious)
        .Field("fadeWhenDone", &Say::fadeWhenDone)
        .Field("waitForClick", &Say::waitForClick)
        .Field("stopVoiceover", &Say::stopVoiceover)
        .Field("waitForVO", &Say::waitForVO)
        .Field("setSayDialog", &Say::extras, &Say::Extras::setSayDialog);
}

} // namespace Quillon
