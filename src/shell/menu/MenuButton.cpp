/*
 * Turns the text of a button's call into an operation on its target. Parse splits the text into a
 * name and an optional argument, and Table maps the name to the kind of argument and the function
 * to run. CallError checks a text against the table without running it; Invoke runs it on a click.
 * Invoke does not check the argument's form again, so a call has to pass CallError before it is
 * stored.
 */
#include "shell/menu/MenuButton.h"

#include <charconv>
#include <functional>
#include <map>

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/ui/UiButton.h"
#include "shell/loading/LoadScene.h"
#include "shell/menu/AnimMove.h"
#include "shell/menu/Covers.h"
#include "shell/menu/EpisodeLoader.h"
#include "shell/menu/InstantiateContent.h"
#include "shell/menu/Reboot.h"
#include "shell/menu/StoryPreview.h"
#include "shell/overlay/HomePanel.h"
#include "shell/overlay/UIManager.h"
#include "shell/overlay/UIOverlay.h"
#include "story/assets/current/Cover.h"
#include "widgets/SetInactive.h"
#include "widgets/SwitchUIObject.h"
#include "widgets/links/ButtonOpenURL.h"

using engine::Log;

namespace {

enum class Argument { None, Flag, Number, Text };

// One table entry. `run` gets the target and the raw argument text, and returns false when the
// operation could not be carried out.
struct Operation {
    Argument argument = Argument::None;
    std::function<bool(engine::Object&, const std::string&)> run;
};

// Only these exact words count: "True" or "1" gives no value.
std::optional<bool> FlagOf(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<int> NumberOf(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number. For "2x" from_chars reads 2 without an error but stops
    // before the end, so it is refused; "+2", " 2" and a number too large for int are refused as
    // well, while "-2" is accepted.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Runs `use` on the target's component of type T; false when the target has none.
template <class T, class Use>
Operation With(Argument argument, Use use) {
    return {argument, [use](engine::Object& object, const std::string& text) {
                // Looked up at each press, so the shared table keeps no pointer to a scene's
                // objects. The && below keeps `use` from running without a component.
                auto* component = object.Get<T>();
                return component && use(*component, text);
            }};
}

// Adapts a member function without arguments. Finding the component counts as success, whatever
// the method itself then does.
template <class T>
Operation On(void (T::*operation)()) {
    return With<T>(Argument::None, [operation](T& c, const std::string&) {
        (c.*operation)();
        return true;
    });
}

template <class T>
Operation OnFlag(void (T::*operation)(bool)) {
    return With<T>(Argument::Flag, [operation](T& c, const std::string& text) {
        (c.*operation)(*FlagOf(text));
        return true;
    });
}

// Works on the target itself, so it needs no component and does not go through With.
Operation Activates(bool on) {
    return {Argument::None, [on](engine::Object& o, const std::string&) {
                o.Activate(on);
                return true;
            }};
}

// The story is found among the loaded story lists when pressed: the list and the button may lie in
// different scenes.
bool RebootStory(EpisodeLoader& loader, const std::string& storyId) {
    // The first list that holds the story wins, and only its definition is restarted.
    for (auto* covers : engine::Host::Current().FindAll<Covers>(true))
        if (auto cover = covers->GetCover(storyId)) {
            loader.Reboot(*cover);
            return true;
        }
    Log::Warning("No story list holds the story " + storyId + " to restart");
    return false;
}

// Built on first use and shared by CallError and Invoke, so the calls a document may name and the
// calls a press can run come from the same list. A new operation has to be entered here.
const std::map<std::string, Operation>& Table() {
    static const std::map<std::string, Operation> table{
        {"StoryPreview.LoadEpisode", On(&StoryPreview::LoadEpisode)},
        {"StoryPreview.LoadWardrobe", On(&StoryPreview::LoadWardrobe)},
        {"StoryPreview.OpenAnim", On(&StoryPreview::OpenAnim)},
        {"StoryPreview.CloseAnim", On(&StoryPreview::CloseAnim)},
        {"AnimMove.BackAnim", On(&AnimMove::BackAnim)},
        {"Reboot.RebootEpisode", On(&Reboot::RebootEpisode)},
        {"Reboot.RebootSeason", On(&Reboot::RebootSeason)},
        {"Reboot.OpenStoryPreview", On(&Reboot::OpenStoryPreview)},
        {"EpisodeLoader.Reboot", With<EpisodeLoader>(Argument::Text, RebootStory)},
        {"HomePanel.ToMenu", On(&HomePanel::ToMenu)},
        {"LoadScene.Load", On(&LoadScene::Load)},
        {"LoadScene.LoadLevel", With<LoadScene>(Argument::Number,
                                                [](LoadScene& l, const std::string& text) {
                                                    l.LoadLevel(*NumberOf(text));
                                                    return true;
                                                })},
        {"InstantiateContent.InitAndInstantiate", On(&InstantiateContent::InitAndInstantiate)},
        {"UIManager.ShowAll", On(&UIManager::ShowAll)},
        {"UIManager.HideAll", On(&UIManager::HideAll)},
        {"UIOverlay.DisableButtons", OnFlag(&UIOverlay::DisableButtons)},
        {"SetInactive.SetObjInactive", On(&SetInactive::SetObjInactive)},
        {"SwitchUIObject.Toggle", OnFlag(&SwitchUIObject::Toggle)},
        {"SwitchUIObject.SwitchPanel", OnFlag(&SwitchUIObject::SwitchPanel)},
        {"SwitchUIObject.Close", On(&SwitchUIObject::Close)},
        {"SwitchUIObject.SwitchRoulettePanel", On(&SwitchUIObject::SwitchRoulettePanel)},
        {"SwitchUIObject.SwitchTo", On(&SwitchUIObject::SwitchTo)},
        {"SwitchUIObject.Show", On(&SwitchUIObject::Show)},
        {"SwitchUIObject.Hide", On(&SwitchUIObject::Hide)},
        {"ButtonOpenURL.OpenUrl",
         With<ButtonOpenURL>(Argument::Text, [](ButtonOpenURL& b, const std::string& url) { return b.OpenUrl(url); })},
        {"Object.Show", Activates(true)},
        {"Object.Hide", Activates(false)},
    };
    return table;
}

// The argument is absent for "HomePanel.ToMenu" but present and empty for "HomePanel.ToMenu()";
// CallError refuses the second, since that operation takes none.
struct ParsedCall {
    std::string name;
    std::optional<std::string> argument;
};

ParsedCall Parse(const std::string& call) {
    const auto open = call.find('(');
    // Text without a closing parenthesis at its end is kept whole as the name, which then matches
    // no table entry. back() is reached only after a '(' was found, so the text is not empty
    // there.
    if (open == std::string::npos || call.back() != ')') return {call, std::nullopt};
    // The 2 stands for the two parentheses. In "LoadScene.LoadLevel(2)" the '(' is at 19 and the
    // size is 22, which leaves one character, "2". The argument runs to the last character, so
    // parentheses inside it are kept.
    return {call.substr(0, open), call.substr(open + 1, call.size() - open - 2)};
}

} // namespace

std::string MenuButton::CallError(const std::string& call) {
    const auto parsed = Parse(call);
    const auto entry = Table().find(parsed.name);
    if (entry == Table().end()) return "unknown operation \"" + call + "\"";
    const auto& argument = parsed.argument;
    switch (entry->second.argument) {
    case Argument::None:
        return argument ? "the operation " + parsed.name + " takes no argument" : "";
    case Argument::Flag:
        return argument && FlagOf(*argument) ? "" : "the operation " + parsed.name + " takes (true) or (false)";
    case Argument::Number:
        return argument && NumberOf(*argument) ? "" : "the operation " + parsed.name + " takes a whole number";
    // Only an empty argument is refused here; whether a story of that name exists shows when the
    // button is pressed.
    case Argument::Text:
        return argument && !argument->empty() ? "" : "the operation " + parsed.name + " takes an argument";
    }
    return {};
}

bool MenuButton::Invoke() const {
    const auto parsed = Parse(call);
    const auto entry = Table().find(parsed.name);
    auto* object = target.Get();
    // The order matters: || stops at the first failure, so `run` is called only with a known
    // operation and an existing target.
    if (entry == Table().end() || !object || !entry->second.run(*object, parsed.argument.value_or(""))) {
        Log::Warning("The button " + GetObject().Name() + " cannot run " + call + ": its target is missing");
        return false;
    }
    return true;
}

void MenuButton::OnWake() {
    auto* button = GetObject().Get<engine::UiButton>();
    if (!button) {
        Log::Warning("The menu button " + GetObject().Name() + " has no button to bind");
        return;
    }
    // The click action goes through a handle, so it does nothing once this component is gone.
    auto self = GetHandle<MenuButton>();
    click_ = button->AddClickAction([self] {
        if (auto* binding = self.Get()) binding->Invoke();
    });
}

void MenuButton::OnDestroyed() {
    // The token takes off this binding's own action and leaves other click actions on the button.
    if (auto* button = GetObject().Get<engine::UiButton>(); button && click_) button->RemoveClickAction(*click_);
    click_.reset();
}
