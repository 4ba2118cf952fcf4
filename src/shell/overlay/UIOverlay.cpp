/*
 * Shows and hides the overlay and runs its buttons. Waking publishes it as the current overlay,
 * starts listening to the choice menu and wires four buttons through Wire, which keeps each click
 * token so that OnDestroyed can take the actions off again. The home panel, the settings window
 * and the loader are made from templates on first use and kept in handles, so later clicks reuse
 * them; an empty template key only logs a warning.
 */
#include "shell/overlay/UIOverlay.h"

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "player/purchase/ShopOpener.h"
#include "shell/loading/LoadingScene.h"
#include "shell/menu/StoryPreview.h"
#include "shell/settings/SettingsUI.h"
#include "shell/shop/ShopScreen.h"
#include "story/assets/current/WardrobeSettings.h"
#include "story/runtime/choices/ChoiceMenu.h"

using engine::Log;

namespace {

void SetInteractable(const engine::Handle<engine::UiButton>& button, bool on) {
    if (auto* b = button.Get()) b->interactable = on;
}

} // namespace

void UIOverlay::ShowOverlay() {
    // Both objects are activated because either may be off: OnCharacterUIStateChanged switches the
    // overlay's own object, while HideOverlay switches only the content.
    GetObject().Activate(true);
    if (auto* c = content.Get()) c->Activate(true);
}

void UIOverlay::HideOverlay() {
    if (auto* c = content.Get()) c->Activate(false);
}

void UIOverlay::OnWake() {
    instance.Take(*this);
    EpisodeOverlay::current = instance;
    choiceMenuStateChanged_ =
        ChoiceMenu::OnChoiceMenuStateChanged.Connect([this](bool shown) { ChoiceMenuStateChangeHandler(shown); });
    Wire(homeButton, &UIOverlay::OpenHome);
    Wire(menuButton, &UIOverlay::OpenOrInstantiateSettings);
    Wire(shopButton, &UIOverlay::OpenShop);
    Wire(wardrobeButton, &UIOverlay::OpenWardrobe);
}

void UIOverlay::OnDestroyed() {
    choiceMenuStateChanged_.Reset();
    for (auto& [button, token] : wired_)
        if (auto* b = button.Get()) b->RemoveClickAction(token);
    wired_.clear();
}

void UIOverlay::Wire(const engine::Handle<engine::UiButton>& button, void (UIOverlay::*action)()) {
    auto* b = button.Get();
    if (!b) return;
    // The overlay owns the buttons' objects (they are its children), so `this` outlives the actions;
    // the handle still guards a button kept elsewhere.
    auto self = GetHandle<UIOverlay>();
    wired_.emplace_back(button, b->AddClickAction([self, action] {
        if (auto* overlay = self.Get()) (overlay->*action)();
    }));
}

void UIOverlay::ChoiceMenuStateChangeHandler(bool shown) {
    SetInteractable(wardrobeButton, !shown);
    SetInteractable(glossaryButton, !shown);
}

void UIOverlay::OnCharacterUIStateChanged(bool open) { GetObject().Activate(!open); }

// The menu button is left out, so the settings stay reachable whichever state is passed.
void UIOverlay::DisableButtons(bool state) {
    SetInteractable(wardrobeButton, state);
    SetInteractable(shopButton, state);
    SetInteractable(homeButton, state);
    SetInteractable(glossaryButton, state);
}

void UIOverlay::OpenHome() {
    if (auto* home = homeCanvas.Get()) {
        home->Activate(true);
        return;
    }
    if (homePanel.empty()) {
        Log::Warning("UIOverlay: no home panel template");
        return;
    }
    if (auto* made = engine::Templates::TryInstantiate(homePanel)) {
        made->Activate(true);
        homeCanvas = made->GetHandle();
    }
}

void UIOverlay::OpenOrInstantiateSettings() {
    if (auto* settings = settingsUI.Get()) {
        settings->GetObject().Activate(true);
        return;
    }
    if (settingsWindow.empty()) {
        Log::Warning("UIOverlay: no settings window template");
        return;
    }
    auto* made = engine::Templates::TryInstantiate(settingsWindow);
    if (!made) return;
    auto* settings = made->FindInChildren<SettingsUI>(true);
    if (!settings) {
        Log::Warning(Log::Format("UIOverlay: the template {0} holds no settings window", settingsWindow));
        // Without this the rejected object would stay in the scene, and since settingsUI is still
        // null each further click would add another.
        made->Destroy();
        return;
    }
    // The handle is to the component, which may sit on a child of the template's root, so it is
    // that child's object which is activated now and on later clicks.
    settingsUI = settings->GetHandle<SettingsUI>();
    settings->GetObject().Activate(true);
}

void UIOverlay::OpenShop() {
    if (!ShopOpener::Open()) Log::Warning("UIOverlay: there is no shop panel");
}

void UIOverlay::OpenWardrobe() {
    if (!_loadinScene) {
        if (LoadingScene.empty()) {
            Log::Warning("UIOverlay: no loader overlay template");
            return;
        }
        auto* made = engine::Templates::TryInstantiate(LoadingScene);
        if (!made) return;
        _loadinScene = made->GetHandle();
    }
    // The leading :: picks the global type; inside this class the plain name LoadingScene is the
    // template key.
    auto* loader = _loadinScene->FindInChildren<::LoadingScene>(true);
    const auto cover = StoryPreview::GetCover();
    if (!loader || !cover) {
        Log::Warning(!loader ? "UIOverlay: the loader overlay has no scene-change component"
                             : "UIOverlay: no current story to open the wardrobe of");
        return;
    }
    // Written before the load begins, while the active scene is still the one to come back to.
    WardrobeSettings::BackScene = engine::Host::Current().ActiveSceneName();
    loader->LoadScene(cover->WardrobeID);
}
