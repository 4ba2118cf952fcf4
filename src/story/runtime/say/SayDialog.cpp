#include "story/runtime/say/SayDialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "flowchart/Translator.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/CharacterDialogElements.h"
#include "story/assets/characters/ExtendedCharacter.h"
#include "story/runtime/say/CustomTag.h"
#include "story/runtime/say/SpaceRect.h"
#include "story/runtime/say/Writer.h"

using engine::Log;

namespace Quillon {
namespace {

constexpr const char* kTemplate = "Prefabs/SayDialog";

// Lines a text takes in its rectangle on the text element's grid (half a font size per glyph), the
// stand-in for a layout pass.
int LinesOf(const engine::UiText& text) {
    const auto* rect = text.GetObject().Get<engine::UiRect>();
    const float cell = text.fontSize * 0.5f;
    const std::size_t glyphs = text.GlyphCount();
    if (!rect || cell <= 0 || rect->size.x < cell) return glyphs ? 1 : 0;
    const auto perLine = static_cast<std::size_t>(std::floor(rect->size.x / cell));
    return static_cast<int>((glyphs + perLine - 1) / perLine);
}

// The one layout pass: the box's height changes by the lines the text now in it adds or drops.
engine::Vector2 ResizedBox(engine::Vector2 from, int fromLines, const engine::UiText& text) {
    const float lineHeight = text.fontSize * 1.2f;
    return {from.x, std::max(0.0f, from.y + static_cast<float>(LinesOf(text) - fromLines) * lineHeight)};
}

} // namespace

// ---- the dialogs of the scene ----

SayDialog* SayDialog::GetSayDialog() {
    if (SayDialog* active = ActiveSayDialog.Get()) return active;
    for (const auto& dialog : activeSayDialogs)
        if (SayDialog* live = dialog.Get()) {
            ActiveSayDialog = dialog;
            return live;
        }
    if (!engine::Templates::Exists(kTemplate)) return nullptr;
    engine::Object* copy = engine::Templates::TryInstantiate(kTemplate);
    if (!copy) return nullptr;
    copy->Activate(false);
    copy->SetName("SayDialog");
    SayDialog* dialog = copy->Get<SayDialog>();
    if (!dialog) {
        Log::Error(std::string(kTemplate) + " has no SayDialog on its root");
        copy->Destroy();
        return nullptr;
    }
    dialog->Init();
    ActiveSayDialog = dialog->GetHandle<SayDialog>();
    return dialog;
}

void SayDialog::CleatDialogs() { activeSayDialogs.clear(); }

void SayDialog::Close() {
    for (const auto& dialog : activeSayDialogs)
        if (SayDialog* live = dialog.Get()) live->GetObject().Activate(false);
}

// ---- set-up ----

namespace {

CharacterDialogElements* ShownPortrait(const Character& speaker, bool dialogOwnPortrait) {
    auto* dialog = SayDialog::ActiveSayDialog.Get();
    if (!dialog || SayDialog::SpeakingCharacter() != &speaker) return nullptr;
    if (dialogOwnPortrait) return dialog->GetObject().Get<CharacterDialogElements>();
    return dialog->dialogElements.Get();
}

} // namespace

void SayDialog::OnWake() {
    ExtendedCharacter::ShownPortrait = ShownPortrait;
    if (!writer)
        if (auto* own = GetObject().Get<Writer>()) writer = own->GetHandle<Writer>();
    if (!canvasGroup)
        if (auto* group = GetObject().Get<engine::UiGroup>()) canvasGroup = group->GetHandle<engine::UiGroup>();
}

void SayDialog::OnDestroyed() { ActiveSayDialog.Release(*this); }

void SayDialog::Init() {
    const auto self = GetHandle<SayDialog>();
    if (std::none_of(activeSayDialogs.begin(), activeSayDialogs.end(),
                     [&](const auto& d) { return d.Get() == this; })) {
        activeSayDialogs.push_back(self);
        Log::Info(GetObject().Name() + " : init");
    }
    OnWake(); // an inactive dialog has not woken yet
    if (!storyText && storyTextGO)
        if (auto* text = storyTextGO->Get<engine::UiText>()) storyText = text->GetHandle<engine::UiText>();
    if (!nameText && nameTextGO)
        if (auto* text = nameTextGO->Get<engine::UiText>()) nameText = text->GetHandle<engine::UiText>();
    if (Writer* w = writer.Get(); w && !w->targetText) w->targetText = storyText;
}

void SayDialog::SetActive(bool state) { GetObject().Activate(state); }

// ---- the speaker ----

void SayDialog::SetCharacter(Character* speaker) {
    character = speaker ? speaker->GetHandle<Character>() : engine::Handle<Character>();
    speakingCharacter = character;
    if (!speaker) {
        characterNameKey.clear();
        SetCharacterName({}, NameColor);
        return;
    }
    prevSpeakingCharacter = character;
}

void SayDialog::UpdateCharacterName(Character* speaker) {
    if (!speaker) {
        SetCharacterName({}, NameColor);
        return;
    }
    characterNameKey = speaker->nameText;
    SetCharacterName(Translator::TranslateOrKey(speaker->nameText), speaker->nameColor);
}

void SayDialog::SetCharacterName(const std::string& name, engine::Colour colour) {
    NameColor = colour;
    if (engine::UiText* text = nameText.Get()) {
        if (text->Text() != name) text->SetText(name); // a line without a speaker clears it twice
        text->colour = colour;
    }
    if (engine::Object* box = nameObject.Get()) box->Activate(!name.empty());
}

// ---- lines ----

bool SayDialog::IsWriting() const {
    const Writer* w = writer.Get();
    return w && (w->IsWriting() || w->IsWaitingForInput());
}

void SayDialog::Say(const std::string& text, const std::string& key, bool clearPrevious, bool waitForInput,
                    bool fadeWhenDone_, bool stopVoiceover, bool waitForVO,
                    std::shared_ptr<const engine::AudioClip> voiceOverClip, Action onComplete, bool animate) {
    if (sayCoroutine) StopRoutine(sayCoroutine);
    sayCoroutine = 0;
    storyKey = key;
    offPending_ = false;
    fadeWhenDone = fadeWhenDone_;
    // A dialog that is not active cannot run the line; the block must not wait for a tap that
    // cannot come.
    if (!IsActiveAndEnabled()) {
        Log::Warning(GetObject().Name() + ": the dialog is not active; the line is passed over");
        if (onComplete) onComplete();
        return;
    }
    if (animate) FadeTo(1, {});
    Writer* w = writer.Get();
    if (w && (w->IsWriting() || w->IsWaitingForInput())) w->Stop(); // the line before ends here and now
    if (closeOtherDialogs)
        for (const auto& other : activeSayDialogs)
            if (SayDialog* d = other.Get(); d && d != this) d->GetObject().Activate(false);
    SetActive(true);

    if (engine::UiText* t = storyText.Get())
        t->alignment = Writer::VisibleLength(text) <= CentredLength ? engine::UiText::Alignment::MiddleCenter
                                                                    : engine::UiText::Alignment::MiddleLeft;
    if (resize_) ApplyResize(text);
    if (!w) {
        // Without a writer the line shows whole and goes on: nothing could take the tap.
        Log::Warning(GetObject().Name() + ": the dialog has no writer");
        if (engine::UiText* t = storyText.Get()) t->SetText(text);
        if (onComplete) onComplete();
        return;
    }
    if (voiceOverClip) w->voiceOver = voiceOverClip;
    else if (Character* speaker = speakingCharacter.Get()) w->typingSound = speaker->soundEffect;
    sayCoroutine = StartRoutine(w->Write(text, clearPrevious, waitForInput, stopVoiceover, waitForVO,
                                         std::move(voiceOverClip), std::move(onComplete)));
}

void SayDialog::Stop() {
    if (Writer* w = writer.Get()) w->Stop();
    if (sayCoroutine) StopRoutine(sayCoroutine);
    sayCoroutine = 0;
}

void SayDialog::Clear() {
    Stop();
    if (engine::UiText* t = storyText.Get()) t->SetText({});
}

void SayDialog::FadeTo(float alpha, Action onComplete) {
    engine::UiGroup* group = canvasGroup.Get();
    if (!group) {
        if (onComplete) onComplete();
        return;
    }
    if (engine::Tweens::ActiveCount() > 0) engine::Tweens::Complete(canvasGroup);
    if (Writer::InstantText()) { // the line shows whole at once, and so does the dialog
        group->SetAlpha(alpha);
        if (onComplete) onComplete();
        return;
    }
    const auto handle = canvasGroup;
    auto tween = engine::Tweens::Float(
        handle, [handle] { return handle ? handle->Alpha() : 0.0f; },
        [handle](const float& a) {
            if (handle) handle->SetAlpha(a);
        },
        alpha, fadeDuration);
    if (onComplete) tween->OnComplete(std::move(onComplete));
}

void SayDialog::Off() {
    Log::Info("im off");
    resize_.reset();
    if (engine::UiFitter* fitter = Content()) fitter->Enable(true);
    offPending_ = true;
    const auto self = GetHandle<SayDialog>();
    // A line that starts while the fade runs keeps the dialog: the deactivation is the fade's only if
    // nothing was said since.
    FadeTo(0, [self] {
        if (self && self->offPending_) {
            self->offPending_ = false;
            self->GetObject().Activate(false);
        }
    });
}

void SayDialog::Appear() {
    if (GetObject().IsActiveSelf() && !offPending_) return;
    offPending_ = false;
    // The name and the line come together once the portrait is in.
    if (engine::UiText* t = storyText.Get()) t->SetText({});
    SetCharacterName({}, NameColor);
    // The portrait still holds the last speaker's drawing.
    if (auto* portrait = dialogElements.Get(); portrait && &portrait->GetObject() != &GetObject())
        portrait->GetObject().Activate(false);
    SetActive(true);
    FadeTo(1, {});
}

engine::UiFitter* SayDialog::Content() {
    if (auto* fitter = _content.Get()) return fitter;
    if (GetObject().ChildCount() == 0) return nullptr;
    auto* fitter = GetObject().Child(0).FindInChildren<engine::UiFitter>();
    if (fitter) _content = fitter->GetHandle<engine::UiFitter>();
    return fitter;
}

SpaceRect* SayDialog::Spacing() {
    if (auto* space = spacing_.Get()) return space;
    auto* space = GetObject().FindInChildren<SpaceRect>(true);
    if (space) spacing_ = space->GetHandle<SpaceRect>();
    return space;
}

engine::UiRect* SayDialog::Box() {
    engine::UiFitter* fitter = Content();
    return fitter && storyText ? fitter->GetObject().Get<engine::UiRect>() : nullptr;
}

void SayDialog::Rebuild(const std::string& nextText) {
    Log::Info("Update content : " + GetObject().Name());
    resize_.reset();
    engine::UiRect* box = Box();
    if (!box) return;
    engine::UiFitter* fitter = Content();
    engine::UiText* text = storyText.Get();
    const auto boxHandle = box->GetHandle<engine::UiRect>();
    engine::Tweens::Kill(boxHandle);
    fitter->Enable(true);

    const engine::Vector2 oldSize = box->size;
    const int oldLines = LinesOf(*text);
    text->SetText(Writer::ShownText(nextText)); // the writer's tags take no room
    text->visibleGlyphs = -1;
    const engine::Vector2 newSize = ResizedBox(oldSize, oldLines, *text);

    const auto textHandle = storyText;
    text->colour.a = 0;
    engine::Tweens::Float(
        textHandle, [textHandle] { return textHandle ? textHandle->colour.a : 1.0f; },
        [textHandle](const float& a) {
            if (textHandle) textHandle->colour.a = a;
        },
        1.0f, RebuildTextFade);

    text->SetText({});
    fitter->Enable(false);
    box->size = oldSize;
    engine::Tweens::Vector(
        boxHandle, [boxHandle] { return boxHandle ? boxHandle->size : engine::Vector2{}; },
        [boxHandle](const engine::Vector2& s) {
            if (boxHandle) boxHandle->size = s;
        },
        newSize, RebuildResize)
        ->SetEase(engine::Ease::OutQuad);
}

void SayDialog::RebuildForNextLine() {
    Log::Info("Update content : " + GetObject().Name());
    engine::UiRect* box = Box();
    if (!box) return;
    engine::UiText* text = storyText.Get();
    if (engine::Tweens::ActiveCount() > 0) { // left by a line typed out before the setting changed
        engine::Tweens::Kill(box->GetHandle<engine::UiRect>());
        engine::Tweens::Kill(storyText);
    }
    resize_ = Resize{box->size, LinesOf(*text)};
    text->SetText({});
    text->colour.a = 1;
    Content()->Enable(false);
}

void SayDialog::ApplyResize(const std::string& line) {
    const Resize resize = *std::exchange(resize_, std::nullopt);
    engine::UiRect* box = Box();
    if (!box) return;
    engine::UiText* text = storyText.Get();
    text->SetText(Writer::ShownText(line));
    text->visibleGlyphs = -1;
    box->size = ResizedBox(resize.from, resize.lines, *text);
}

void SayDialog::SayLocalization() {
    if (engine::UiText* t = storyText.Get()) {
        // The line as the writer leaves it (its tags are not text to show, an author's own tags
        // stand for what they stand for in the line), all of it: a line still being typed is
        // completed, since the rest of the old text no longer fits the new.
        t->SetText(Writer::ShownText(CustomTag::ReplaceActiveTags(Translator::TranslateOrKey(storyKey))));
        t->visibleGlyphs = -1;
        if (Writer* w = writer.Get()) w->CompleteLine();
    }
    if (!characterNameKey.empty()) SetCharacterName(Translator::TranslateOrKey(characterNameKey), NameColor);
}

} // namespace Quillon
