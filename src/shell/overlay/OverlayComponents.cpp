/*
 * Ties the names used in scene documents and templates to the overlay's component types and their
 * members. Each Register call names a type, and the calls chained to it list the members a
 * document may set. The names are plain strings matched by content, so changing one also means
 * changing the documents that use it.
 */
#include "shell/overlay/OverlayComponents.h"

#include "shell/overlay/CurrencyUI.h"
#include "shell/overlay/FixOverlay.h"
#include "shell/overlay/HomePanel.h"
#include "shell/overlay/InDevelopingPopUp.h"
#include "shell/overlay/PlayerCoinsUI.h"
#include "shell/overlay/PlayerUI.h"
#include "shell/overlay/UIInfoPanel.h"
#include "shell/overlay/UIManager.h"
#include "shell/overlay/UIOverlay.h"

void RegisterOverlayComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIOverlay>("UIOverlay")
        .Ref("homeButton", &UIOverlay::homeButton)
        .Ref("menuButton", &UIOverlay::menuButton)
        .Ref("wardrobeButton", &UIOverlay::wardrobeButton)
        .Ref("glossaryButton", &UIOverlay::glossaryButton)
        .Ref("shopButton", &UIOverlay::shopButton)
        .Ref("content", &UIOverlay::content)
        .Field("homePanel", &UIOverlay::homePanel)
        .Field("settingsWindow", &UIOverlay::settingsWindow)
        .Field("LoadingScene", &UIOverlay::LoadingScene)
        .Ref("openButton", &UIOverlay::openButton)
        .Ref("playerUI", &UIOverlay::playerUI);
    // Only what a scene sets is listed. Running state, such as updateEnergyText and the event
    // subscriptions, is left out because PlayerUI fills it itself.
    registry.Register<PlayerUI>("PlayerUI")
        .Ref("CurrentCoinsText", &PlayerUI::CurrentCoinsText)
        .Ref("CurrentEnergyText", &PlayerUI::CurrentEnergyText)
        .Ref("EnergyRefillText", &PlayerUI::EnergyRefillText)
        .Ref("CoinButton", &PlayerUI::CoinButton)
        .Ref("EnergyButton", &PlayerUI::EnergyButton)
        .Ref("DeltaEnergyText", &PlayerUI::DeltaEnergyText)
        .Ref("CoinsDeltaText", &PlayerUI::CoinsDeltaText);
    // A Field rather than a Ref, because the member is a string naming a template, not a handle to
    // an object in the scene.
    registry.Register<HomePanel>("HomePanel").Field("loadingScreenGO", &HomePanel::loadingScreenGO);
    registry.Register<UIInfoPanel>("UIInfoPanel").Ref("text", &UIInfoPanel::text).Ref("header", &UIInfoPanel::header);
    registry.Register<UIManager>("UIManager")
        .Ref("_controller", &UIManager::_controller)
        .Ref("_canvasGroup", &UIManager::_canvasGroup)
        .Field("_showTrigger", &UIManager::_showTrigger)
        .Field("_hideTrigger", &UIManager::_hideTrigger);
    // Nothing to set: the component finds the button on its own object when it starts.
    registry.Register<InDevelopingPopUp>("InDevelopingPopUp");
    registry.Register<FixOverlay>("FixOverlay");
    // The two markers have no members, but need an entry so that documents can name them.
    registry.Register<PlayerCoinsUI>("PlayerCoinsUI");
    registry.Register<CurrencyUI>("CurrencyUI");
}
