#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Handle.h"
#include "engine/SingleInstance.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiText.h"
#include "flowchart/Flowchart.h"
#include "story/assets/characters/Character.h"
#include "story/runtime/commands/INameEntryPanel.h"

namespace Quillon {

// The name-entry panel of an episode scene: it fades in over the story with an input field and the
// current value, and on submit stores the entry in the flowchart's text variable and the playthrough's
// saved variables (for the hero's name also in the hero's record and on-screen name), saves the
// record, fades out and hands control back to the command that opened it.
//
// A typed entry is cleaned first (CleanName) and stored as typed: an empty one keeps the current
// value, which may be a key of the table (the hero's default name).
class NameChange : public engine::Component, public INameEntryPanel {
public:
    // The panel that woke last.
    static inline engine::SingleInstance<NameChange> instans;

    engine::Handle<engine::UiButton> submitButton;
    float fadeDuration = 1.0f;
    engine::Ease fadeTweenType = engine::Ease::InOutQuad;
    engine::Handle<Character> character; // the hero whose name is entered
    engine::Handle<engine::UiInput> EnterName;
    engine::Handle<engine::UiText> StartName;       // shows the current value
    engine::Handle<engine::UiText> TextDescription; // the prompt
    std::string charName;                           // the value stored last
    engine::Handle<engine::UiGroup> canvasGroup;    // found, or added, on first use
    engine::Handle<Flowchart> flowchart;
    std::function<void()> onComplete;

    // ---- the name-entry interface ----
    void SetText(const std::string& key) override;
    void ChangeName(Flowchart* flowchart, std::function<void()> onComplete) override;
    void ChangeNickname(Flowchart* flowchart, std::function<void()> onComplete) override;
    void SetVariable(Flowchart* flowchart, const std::string& variable, std::function<void()> onComplete) override;

    virtual void FindCanvasGroup();
    virtual void Show(bool on);
    virtual void Fade(float alpha, std::function<void()> then);

    // Between an opening and its submit: the panel waits for the player's entry.
    bool AwaitsEntry() const { return awaiting_; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void TakeEntries(bool on); // the field and the button, between an opening and its submit
    enum class Target { Name, Nickname, Variable };
    void Open(Flowchart* flowchart, std::function<void()> done, Target target, const std::string& variable);
    void Submit();
    void Store(const std::string& typed);
    engine::UiGroup& Group();

    Subscription fieldSubmitted_; // confirming the field (Enter) submits as the button does
    Target target_ = Target::Name;
    std::string variable_;
    bool awaiting_ = false;
    bool showing_ = false;
};

// Puts the saved name back on its character when the scene starts.
class CarterNameChange : public engine::Component {
public:
    // The name of a character with no saved name.
    static constexpr const char* DefaultName = "Player";

protected:
    void OnStart() override;
};

void RegisterNameEntry(engine::ComponentRegistry& registry);

} // namespace Quillon
