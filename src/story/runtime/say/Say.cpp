/*
 * Runs one line of dialogue from entry to exit. OnEnter translates the text, moves the save point,
 * picks the dialog and starts the portrait entrance with two callbacks: one draws the speaker, the
 * other calls Show, which hands over the text and continues the command when the dialog reports
 * back. OnExit then scans the rest of the block to prepare the dialog for the next line, leave it
 * up or switch it off. The active dialog and the last line shown are shared between lines, while
 * each line keeps a handle to its own dialog for the exit.
 */
#include "story/runtime/say/Say.h"

#include "story/runtime/say/ZEPAnimator.h"

#include "common/Text.h"
#include "engine/Log.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "flowchart/Translator.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/StoryData.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/CharacterDialogElements.h"
#include "story/assets/characters/ExtendedCharacter.h"
#include "story/assets/characters/ICharacterDrawer.h"
#include "story/assets/current/Story.h"
#include "story/runtime/say/CustomTag.h"
#include "story/runtime/say/SayDialog.h"
#include "story/runtime/say/SpaceRect.h"
#include "story/runtime/say/Writer.h"

using engine::Log;

namespace Quillon {
namespace {

// In place: a line is normalised every time it is entered.
std::string Normalised(std::string text) {
    // The write position never passes the read position, so no unread byte is overwritten. The two
    // bytes of a no-break space become one, which is why the string is cut to the kept length
    // afterwards.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') c = ' ';
        else if (static_cast<unsigned char>(c) == 0xC2 && i + 1 < text.size() &&
                 static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            c = ' '; // a no-break space
            ++i;
        }
        text[kept++] = c;
    }
    text.resize(kept);
    const auto blank = " \t\r";
    const auto first = text.find_first_not_of(blank);
    if (first == std::string::npos) return {};
    // The tail goes first because erasing it does not shift the index of the first kept character.
    text.erase(text.find_last_not_of(blank) + 1);
    text.erase(0, first);
    return text;
}

// What a command after a line means for the line's dialog.
enum class Ahead { PassOver, SameSpeaker, Off, Stay };

Ahead Classify(const Command& next, const Character* speaker) {
    // Speakers are compared by pointer, so two lines that both have no speaker count as the same
    // speaker.
    if (const auto* say = dynamic_cast<const Say*>(&next))
        return say->_Character() == speaker ? Ahead::SameSpeaker : Ahead::Off;
    const std::string type = next.CommandTypeName();
    if (type == "SetBackground" || type == "GetItemCommand" || type == "ChoiceMenuCommand" || type == "FadeToView" ||
        type == "FlashBackEffect")
        return Ahead::Off;
    if (type == "Menu") return Ahead::Stay;
    return Ahead::PassOver;
}

void RebuildFor(SayDialog& dialog, const Say& next) {
    if (Writer::InstantText()) dialog.RebuildForNextLine();
    else dialog.Rebuild(next.DisplayText());
}

} // namespace

const std::string& Say::LocalizationKey() const { return authoredKey_.Made() ? *authoredKey_ : storyText; }

void Say::SetStandardText(const std::string& text) {
    storyText = text;
    // The key is replaced too, since one made by an earlier entry would otherwise still win in
    // LocalizationKey and hide the new text.
    authoredKey_.Edit() = text;
}

std::string Say::TranslatedText() const { return Normalised(Translator::TranslateOrKey(LocalizationKey())); }

std::string Say::DisplayText() const { return Displayed(TranslatedText()); }

std::string Say::Displayed(const std::string& translated) const {
    // Tags go before variables, so a tag's replacement may bring in a variable, while a variable's
    // value is not searched for tag symbols.
    std::string text = CustomTag::ReplaceActiveTags(translated);
    if (Flowchart* flowchart = GetFlowchart()) text = flowchart->SubstituteVariables(text, true);
    return text;
}

void Say::_Character(Character* speaker) {
    character = speaker ? speaker->GetHandle<Character>() : engine::Handle<Character>();
}

std::string Say::GetStringId() const {
    const Flowchart* flowchart = GetFlowchart();
    const Character* speaker = character.Get();
    return "SAY." + (flowchart ? flowchart->localizationId : std::string()) + "." + std::to_string(ItemId()) + "." +
           (speaker ? speaker->GetObject().Name() : std::string());
}

std::string Say::GetSummary() const {
    const Character* speaker = character.Get();
    return (speaker ? speaker->GetObject().Name() + ": " : std::string()) + "\"" + storyText + "\"";
}

SayDialog* Say::DialogForLine() const {
    if (const Character* speaker = character.Get())
        if (SayDialog* own = speaker->SetSayDialog()) return own;
    if (SayDialog* chosen = extras->setSayDialog.Get()) return chosen;
    return SayDialog::GetSayDialog();
}

std::string Say::EmotionName() const {
    std::string emotion;
    if (const engine::Object* object = extras->characterEmotion.Get()) emotion = object->Name();
    // The sprite's name wins over the id, and the id over the name of the emotion object.
    if (extras->emotionSprite) emotion = extras->emotionSprite->name;
    else if (!extras->EmotionId.empty()) emotion = extras->EmotionId;
    return emotion;
}

void Say::OnEnter() {
    // The text: translated from the authored key every time, so a language switch between two runs
    // of the line is followed.
    std::string translated = TranslatedText();
    // Entering the key "line_7" with the translation "Hello" leaves "Hello" in storyText and
    // "line_7" here, so the next entry still translates from "line_7". Text equal to its
    // translation needs no separate key.
    if (!authoredKey_.Made() && translated != storyText) authoredKey_.Edit() = storyText; // kept before it goes
    storyText = std::move(translated);
    shownThisTime_ = false;

    // The save point, by item id (positions move when a block is edited).
    StoryData* data = Story::GetStoryData();
    Block* block = ParentBlock();
    // Done before the show count is checked, so a line that is passed over still moves the save
    // point.
    if (data && block) {
        data->savedBlock = block->blockName;
        data->savedCommand = ItemId();
    }

    // With showCount 1 the first entry finds a count of 0 and shows the line, and the second finds
    // 1 and passes it over, until OnReset sets the count back to 0.
    if (!showAlways && executionCount >= showCount) {
        Continue();
        return;
    }
    ++executionCount;

    Character* speaker = character.Get();
    if (speaker && speaker->SetSayDialog()) SayDialog::ActiveSayDialog = speaker->setSayDialog;
    else if (SayDialog* chosen = extras->setSayDialog.Get()) {
        SayDialog::ActiveSayDialog = extras->setSayDialog;
        Log::Info("Say dialog set to " + chosen->GetObject().Name());
    }
    SayDialog* dialog = SayDialog::GetSayDialog();
    if (!dialog) {
        Log::Warning(GetLocationIdentifier() + ": no say dialog; the line is passed over");
        Continue();
        return;
    }
    lineDialog_ = dialog->GetHandle<SayDialog>();
    shownThisTime_ = true;

    // Only the command directly after the line counts; at the end of the block the spacing stays
    // as it was.
    if (block && CommandIndex() + 1 < block->CommandCount())
        if (auto* space = dialog->Spacing())
            if (const Command* following = block->CommandAt(CommandIndex() + 1)) {
                const std::string next = following->CommandTypeName();
                if (next == "Menu" || next == "MenuTimer") space->Off();
                else space->On();
            }

    // Within one block the previous line's OnExit has already looked ahead to this one. That scan
    // stops at the end of its block, so a change of block is handled here.
    if (Say* last = _lastSayCommand.Get(); last && last != this && last->ParentBlock() != block) {
        SayDialog* lastDialog = last->lineDialog_.Get();
        if (lastDialog == dialog && last->_Character() == speaker && dialog->GetObject().IsActive())
            RebuildFor(*dialog, *this);
        else if (lastDialog && lastDialog != dialog) lastDialog->Off();
    }

    // Set only after the check above, which needs the line before this one.
    _lastSayCommand = GetHandle<Say>();
    dialog->SetCharacter(speaker);

    if (data) DBProcessor::SetPlayerData(*data);
    ExtendedCharacter::HideCharacterElements();

    // A line without a speaker (a choice prompt) is shown without name box and portrait and goes on
    // after the tap like any other.
    if (!speaker) {
        if (CharacterDialogElements* elements = dialog->dialogElements.Get()) elements->Draw(CharacterElements{});
        PrevCharacter.Reset();
        Show(*dialog, nullptr);
        return;
    }

    // The choice is stored in the line, so later entries reuse it. The first portrait is the
    // fallback when the bound name is empty or matches none.
    if (!extras->portrait && !speaker->portraits.empty()) {
        Picture& portrait = extras.Edit().portrait;
        portrait = speaker->portraits.front();
        if (!speaker->PortraitBinded.empty())
            for (const auto& p : speaker->portraits)
                if (p && common::EqualsIgnoreCase(p->name, speaker->PortraitBinded)) {
                    portrait = p;
                    break;
                }
    }

    // Both callbacks may run after this method has returned, so they hold handles and look up the
    // active dialog at the time they run.
    const auto self = GetHandle<Say>();
    const auto speakerHandle = character;
    Action draw = [self, speakerHandle] {
        Say* say = self.Get();
        Character* who = speakerHandle.Get();
        SayDialog* active = SayDialog::ActiveSayDialog.Get();
        CharacterDialogElements* elements = active ? active->dialogElements.Get() : nullptr;
        if (!say || !who) return;
        ICharacterDrawer* drawer = who->CharacterDrawer();
        const Picture& portrait = say->extras->portrait;
        // A portrait named like the speaker's silhouette is not drawn: the elements are cleared
        // instead. A missing portrait still goes to the drawer.
        if (drawer && (!portrait || portrait->name != who->silhouetteId)) {
            Log::Info("show ch " + who->GetObject().Name());
            CharacterElements drawn = drawer->GetCharacterElements(portrait, say->EmotionName());
            if (elements) elements->Draw(drawn);
        } else {
            Log::Info("CDE EMPTY");
            if (elements) elements->Draw(CharacterElements{});
        }
    };
    Action shown = [self, speakerHandle] {
        Say* say = self.Get();
        SayDialog* active = SayDialog::ActiveSayDialog.Get();
        if (!say) return;
        // Without a dialog nothing would report back, so the line continues by itself.
        if (!active) {
            say->Continue();
            return;
        }
        say->Show(*active, speakerHandle.Get());
    };
    dialog->Appear();
    PrevCharacter = character;
    if (PortraitEntrance) PortraitEntrance(*dialog, *speaker, std::move(draw), anim, std::move(shown));
    else ZEP::ZEPAnimator::ShowMeTheMoney(dialog, speaker, std::move(draw), anim, std::move(shown));
}

void Say::Show(SayDialog& dialog, Character* speaker) {
    dialog.SetActive(true);
    dialog.UpdateCharacterName(speaker);
    const auto self = GetHandle<Say>();
    // storyText is already translated here, so only tags and variables are filled in, with the
    // values they hold once the entrance is over.
    dialog.Say(Displayed(storyText), LocalizationKey(), true, waitForClick, fadeWhenDone, stopVoiceover, waitForVO,
               extras->voiceOverClip, [self] {
                   if (Say* say = self.Get()) say->Continue();
               });
}

void Say::OnStopExecuting() {
    if (SayDialog* dialog = SayDialog::ActiveSayDialog.Get()) dialog->Stop();
}

void Say::OnExit() {
    SayDialog* dialog = lineDialog_.Get();
    Block* block = ParentBlock();
    if (!dialog || !block || !shownThisTime_) return; // a line passed over leaves the dialog as it is
    shownThisTime_ = false;
    const Character* speaker = character.Get();
    // The first command that is not passed over decides. A line followed by an unlisted command
    // and then a Menu leaves the dialog up; if nothing decides before the block ends, it is
    // switched off.
    for (int i = CommandIndex() + 1; i < block->CommandCount(); ++i) {
        const Command* next = block->CommandAt(i);
        if (!next) continue;
        switch (Classify(*next, speaker)) {
        case Ahead::PassOver:
            continue;
        case Ahead::SameSpeaker:
            // The cast holds because Classify answers SameSpeaker only for a command it has found
            // to be a Say.
            RebuildFor(*dialog, *static_cast<const Say*>(next));
            return;
        case Ahead::Off:
            dialog->Off();
            return;
        case Ahead::Stay:
            return;
        }
    }
    dialog->Off();
}

} // namespace Quillon
