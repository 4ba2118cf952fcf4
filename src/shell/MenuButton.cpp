/*
 * Runs menu operations by name. One table maps each name to a function on the target object, and
 * the list of names, the lookup and the call itself all read that table. Waking binds the object's
 * button to Invoke, and destruction takes the binding off again.
 */
#include "shell/MenuButton.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/Log.h"
#include "engine/ui/UiButton.h"
#include "shell/AnimMove.h"
#include "shell/Reboot.h"
#include "shell/StoryPreview.h"
#include "shell/overlay/HomePanel.h"

using engine::Log;

namespace {

// Wraps a member function so that it can be called on an object: the component is looked up at the
// time of the call, and false means that the object has none.
template <class T>
std::function<bool(engine::Object&)> On(void (T::*operation)()) {
    return [operation](engine::Object& object) {
        auto* component = object.Get<T>();
        if (!component) return false;
        (component->*operation)();
        return true;
    };
}

// The keys are the names that scene documents use, so renaming one breaks the documents that hold
// it.
const std::map<std::string, std::function<bool(engine::Object&)>>& Table() {
    static const std::map<std::string, std::function<bool(engine::Object&)>> table{
        {"StoryPreview.LoadEpisode", On(&StoryPreview::LoadEpisode)},
        {"StoryPreview.LoadWardrobe", On(&StoryPreview::LoadWardrobe)},
        {"StoryPreview.OpenAnim", On(&StoryPreview::OpenAnim)},
        {"StoryPreview.CloseAnim", On(&StoryPreview::CloseAnim)},
        {"AnimMove.BackAnim", On(&AnimMove::BackAnim)},
        {"Reboot.RebootEpisode", On(&Reboot::RebootEpisode)},
        {"Reboot.RebootSeason", On(&Reboot::RebootSeason)},
        {"Reboot.OpenStoryPreview", On(&Reboot::OpenStoryPreview)},
        {"HomePanel.ToMenu", On(&HomePanel::ToMenu)},
        {"Object.Show",
         [](engine::Object& o) {
             o.Activate(true);
             return true;
         }},
        {"Object.Hide",
         [](engine::Object& o) {
             o.Activate(false);
             return true;
         }},
    };
    return table;
}

} // namespace

const std::vector<std::string>& MenuButton::Calls() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& [name, _] : Table()) list.push_back(name);
        return list;
    }();
    return names;
}

bool MenuButton::IsKnownCall(const std::string& call) { return Table().count(call) > 0; }

bool MenuButton::Invoke() const {
    const auto entry = Table().find(call);
    auto* object = target.Get();
    // The order matters: the entry and the object are tested before the function is called with
    // them.
    if (entry == Table().end() || !object || !entry->second(*object)) {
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
    // The action holds a handle and not this, so a click after the component is gone does nothing.
    auto self = GetHandle<MenuButton>();
    click_ = button->AddClickAction([self] {
        if (auto* binding = self.Get()) binding->Invoke();
    });
}

void MenuButton::OnDestroyed() {
    // The button may be gone before this component, so it is looked up again.
    if (auto* button = GetObject().Get<engine::UiButton>(); button && click_) button->RemoveClickAction(*click_);
    click_.reset();
}
