#pragma once
#include "engine/SingleInstance.h"
#include <memory>
#include <string>
#include <vector>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiButton.h"
#include "shell/overlay/IUIElement.h"
#include "story/runtime/views/EpisodeOverlay.h"

class SettingsUI;

// The heads-up overlay above a playing episode: buttons to the home panel, the settings window, the
// wardrobe, the glossary and the shop, and (on a child) the coin and energy counters. Title cards
// and choice menus hide and show it through EpisodeOverlay::Show/Hide; while a choice menu is open
// the wardrobe and glossary buttons are inert, so the story cannot be left mid-choice.
class UIOverlay : public engine::Component, public IUIElement, public EpisodeOverlay {
public:
    // The overlay of the current scene: the latest one that woke.
    static inline engine::SingleInstance<UIOverlay> instance;

    // Each may be absent in a given scene; the others still work.
    engine::Handle<engine::UiButton> homeButton, menuButton, wardrobeButton, glossaryButton, shopButton;
    engine::Handle<engine::Object> content; // the child that holds what shows

    // Templates by key ("Prefabs/..."), each made once on first use and then reused.
    std::string homePanel;
    engine::Handle<engine::Object> homeCanvas;
    std::string settingsWindow;
    engine::Handle<SettingsUI> settingsUI;
    std::string LoadingScene; // a loader overlay carrying the scene-change component
    engine::Handle<engine::Object> _loadinScene;

    // Set on the scene object; nothing reads them.
    engine::Handle<engine::Object> openButton, playerUI;

    void ChoiceMenuStateChangeHandler(bool shown);
    // Hides the whole overlay while the look panel is open. Nothing connects it (see the header of
    // the look panel); a scene may.
    void OnCharacterUIStateChanged(bool open);
    // Wardrobe, shop, home and glossary buttons usable (true) or inert (false).
    void DisableButtons(bool state);
    void OpenOrInstantiateSettings();
    void LoadUI(const std::vector<std::shared_ptr<const engine::Sprite>>&) override {}

    void ShowOverlay() override;
    void HideOverlay() override;
    engine::Object& OverlayObject() override { return GetObject(); }

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    void OpenHome();
    void OpenShop();
    void OpenWardrobe();
    void Wire(const engine::Handle<engine::UiButton>& button, void (UIOverlay::*action)());

    Subscription choiceMenuStateChanged_;
    std::vector<std::pair<engine::Handle<engine::UiButton>, Event<>::Token>> wired_;
};
