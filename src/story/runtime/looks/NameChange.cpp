/*
 * Drives the name-entry panel from opening to hand-back, and puts a saved name on its character at
 * scene start. The three public openers differ only in the target and variable they pass to Open,
 * which shows the panel and arms both the button and the field. Either one leads to Submit, which
 * stores the entry at once and then fades the panel out. The callback runs when that fade
 * completes, after the panel is hidden. The flags awaiting_ and showing_ keep a repeated submit or
 * a needless hide from doing the work twice.
 */
#include "story/runtime/looks/NameChange.h"

#include <exception>
#include <utility>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tweens.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/CharacterData.h"
#include "player/records/SerializedVariable.h"
#include "story/assets/current/Story.h"
#include "story/runtime/commands/GGCharacterNameCommand.h"
#include "story/runtime/looks/NameText.h"
#include "story/runtime/say/WaitUntilMouseClick.h"
#include "story/runtime/views/EpisodeOverlay.h"

namespace Quillon {

namespace {

constexpr const char* kStringType = "Quillon.StringVariable";

// An empty string counts as blank too, since the search then finds nothing. Only ASCII whitespace
// is looked at.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The localized text of a key, when the table has a text for it that is not blank.
std::optional<std::string> LocalizedText(const std::string& key) {
    auto text = engine::Localization::Find(key);
    if (text && !IsBlank(*text)) return text;
    return std::nullopt;
}

} // namespace

void NameChange::OnWake() {
    instans.Take(*this);
    // Starts transparent, so the first opening fades in from 0.
    Group().SetAlpha(0);
}

void NameChange::OnStart() {
    // An entry opened before the first start pass is already up: hiding it would strand its command.
    if (!showing_) GetObject().Activate(false);
}

void NameChange::OnDestroyed() { instans.Release(*this); }

engine::UiGroup& NameChange::Group() {
    FindCanvasGroup();
    return *canvasGroup;
}

// Keeps the handle it finds, so later calls return at once; the lookup runs again only when the
// handle is empty.
void NameChange::FindCanvasGroup() {
    if (canvasGroup) return;
    auto* found = GetObject().Get<engine::UiGroup>();
    canvasGroup = (found ? *found : GetObject().Add<engine::UiGroup>()).GetHandle<engine::UiGroup>();
}

void NameChange::Show(bool on) {
    const bool wasShowing = showing_;
    // Set before the object is activated, because OnStart reads it to decide whether to hide the
    // panel.
    showing_ = on;
    GetObject().Activate(on);
    if (on) {
        Fade(1, {});
        return;
    }
    // Hiding a panel that was not up stops here, so the click hint and the overlay are left alone.
    if (!wasShowing) return;
    if (auto* hint = WaitUntilMouseClick::instance.Get()) hint->show = true;
    EpisodeOverlay::Show();
    if (submitButton) submitButton->RemoveAllClickActions();
    fieldSubmitted_.Reset();
}

void NameChange::Fade(float alpha, std::function<void()> then) {
    auto group = Group().GetHandle<engine::UiGroup>();
    // Two tweens on one group would both write its alpha, so the earlier one goes first. The new
    // one starts from the alpha of the moment, so a fade cut off at 0.4 continues from 0.4.
    engine::Tweens::Kill(group);
    auto tween = engine::Tweens::Float(
        group, [group] { return group ? group->Alpha() : 0.0f; },
        [group](const float& a) {
            if (group) group->SetAlpha(a);
        },
        alpha, fadeDuration);
    tween->SetEase(fadeTweenType);
    if (then) tween->OnComplete(std::move(then));
}

void NameChange::TakeEntries(bool on) {
    if (EnterName) EnterName->interactable = on;
    if (submitButton) submitButton->interactable = on;
}

void NameChange::SetText(const std::string& key) {
    if (!TextDescription) {
        engine::Log::Info("erro not found text");
        return;
    }
    const std::string text = engine::Localization::TextOrEmpty(key);
    // A key with no text, or an empty one, is shown as the key itself.
    TextDescription->SetText(text.empty() ? key : text);
}

void NameChange::ChangeName(Flowchart* f, std::function<void()> done) {
    Open(f, std::move(done), Target::Name, "Name");
}

void NameChange::ChangeNickname(Flowchart* f, std::function<void()> done) {
    Open(f, std::move(done), Target::Nickname, "Nickname");
}

void NameChange::SetVariable(Flowchart* f, const std::string& variable, std::function<void()> done) {
    Open(f, std::move(done), Target::Variable, variable);
}

void NameChange::Open(Flowchart* f, std::function<void()> done, Target target, const std::string& variable) {
    Show(true);
    // Without a flowchart the handle stays empty; Store then skips the flowchart and still writes
    // the playthrough's variables.
    flowchart = f ? f->GetHandle<Flowchart>() : engine::Handle<Flowchart>();
    onComplete = std::move(done);
    target_ = target;
    variable_ = variable;

    std::string current;
    if (target == Target::Name) {
        current = character ? character->nameText : std::string();
    } else {
        current = f ? f->GetStringVariable(variable) : std::string();
        engine::Log::Info("Nickname " + current);
    }
    // A key shows its text; a value typed earlier is no key and shows as it stands.
    if (StartName) StartName->SetText(engine::Localization::TextOrKey(current));
    // The field opens empty, so submitting it untouched makes Store keep the current value.
    if (EnterName) EnterName->SetText("");
    if (auto* hint = WaitUntilMouseClick::instance.Get()) hint->show = false;
    TakeEntries(true);

    awaiting_ = true;
    // The action holds a handle instead of a bare pointer, so one that fires after the panel is
    // gone does nothing.
    auto submit = [self = GetHandle<NameChange>()] {
        if (self) self->Submit();
    };
    if (submitButton) {
        // An opening that was never submitted leaves its action behind; clearing first keeps one
        // submit per click.
        submitButton->RemoveAllClickActions();
        submitButton->AddClickAction(submit);
    }
    if (EnterName) fieldSubmitted_ = EnterName->Submitted().Connect([submit](const std::string&) { submit(); });
}

void NameChange::Submit() {
    // A second tap while the panel fades out would store again and hand control back twice.
    if (!awaiting_) return;
    awaiting_ = false;
    if (submitButton) submitButton->RemoveAllClickActions();
    fieldSubmitted_.Reset();
    // What would be typed during the fade-out is kept nowhere: the field says so by taking none.
    TakeEntries(false);
    Store(EnterName ? EnterName->Text() : std::string());
    Fade(0, [self = GetHandle<NameChange>()] {
        if (!self) return;
        // The callback is moved out and the panel hidden before it runs, because it may open the
        // panel again: clearing or hiding afterwards would wipe that new entry.
        auto done = std::move(self->onComplete);
        self->onComplete = nullptr;
        self->Show(false);
        if (done) done();
    });
}

void NameChange::Store(const std::string& typed) {
    Flowchart* f = flowchart.Get();
    std::string entry = CleanName(typed);
    // Null for a nickname or a plain variable, which keeps the hero's record and on-screen name
    // out of those entries.
    Character* hero = target_ == Target::Name ? character.Get() : nullptr;
    // Nothing usable typed: the current value stays. It may be a key of the table (the hero's
    // default name is); what the player typed never is.
    if (entry.empty()) {
        std::string current = hero ? hero->nameText : f ? f->GetStringVariable(variable_) : std::string();
        // A name or nickname that is a key is stored as its text: if the hero's nameText is a key
        // whose text is "Anna", a blank entry stores "Anna". A plain variable keeps its value
        // without a lookup.
        if (target_ != Target::Variable)
            if (auto text = LocalizedText(current)) current = *text;
        entry = CleanName(current);
    }

    if (f) f->SetStringVariable(variable_, entry);
    // Updates the entry of that name when the playthrough has one, so there is only ever one.
    SerializedVariable::SetValue(variable_, entry, std::string(kStringType), Story::RunningVariables());
    if (hero) {
        CharacterData::SetName(hero->GetObject().Name(), entry, Story::RunningCharacters());
        hero->nameText = entry;
    }
    charName = entry;
    // Comes last, so that the variable and the hero's record already hold the new entry.
    DBProcessor::SetPlayerData();
}

// Takes the first record that has this object's name as id and a name set. If cleaning leaves
// nothing of that name, the search still ends and DefaultName stays. A failure, such as an object
// without a Character, ends as a warning and does not leave this method.
void CarterNameChange::OnStart() {
    try {
        auto* character = GetObject().Get<Character>();
        if (!character) throw std::runtime_error("no character on " + GetObject().Name());
        std::string name = DefaultName;
        if (CharacterData::List* list = Story::RunningCharacters(); list && *list)
            for (const CharacterData& record : **list)
                if (record.id == GetObject().Name() && record.characterName) {
                    // A record may hold what no entry would have let through.
                    if (std::string kept = CleanName(*record.characterName); !kept.empty()) name = std::move(kept);
                    break;
                }
        character->nameText = name;
        engine::Log::Info("Character name: " + name);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The saved name could not be put back: ") + e.what());
    }
}

void RegisterNameEntry(engine::ComponentRegistry& registry) {
    registry.Register<NameChange>("NameChange")
        .Field("submitButton", &NameChange::submitButton)
        .Field("fadeDuration", &NameChange::fadeDuration)
        .Field("fadeTweenType", &NameChange::fadeTweenType)
        .Field("character", &NameChange::character)
        .Field("EnterName", &NameChange::EnterName)
        .Field("StartName", &NameChange::StartName)
        .Field("TextDescription", &NameChange::TextDescription)
        .Field("charName", &NameChange::charName)
        .Field("canvasGroup", &NameChange::canvasGroup);
    registry.Register<CarterNameChange>("CarterNameChange");
    // Looks the panel up on each call, so the command gets whichever one instans holds at that
    // time.
    GGCharacterNameCommand::NameEntry = []() -> INameEntryPanel* { return NameChange::instans.Get(); };
}

} // namespace Quillon
