/*
 * Adds a click action to the button on its own object at start and takes it off at destruction; a
 * click opens the notice dialog.
 */
#include "shell/overlay/InDevelopingPopUp.h"

#include "dialogs/ModalManager.h"
#include "engine/Object.h"
#include "engine/ui/UiButton.h"

void InDevelopingPopUp::OnStart() {
    auto* button = GetObject().Get<engine::UiButton>();
    if (!button) return;
    auto self = GetHandle<InDevelopingPopUp>();
    token_ = button->AddClickAction([self] {
        if (auto* popup = self.Get()) popup->ButtonClick();
    });
    // Set only once an action was added, so OnDestroyed never removes one by the token's initial
    // 0.
    wired_ = true;
}

void InDevelopingPopUp::OnDestroyed() {
    if (!wired_) return;
    if (auto* button = GetObject().Get<engine::UiButton>()) button->RemoveClickAction(token_);
}

void InDevelopingPopUp::ButtonClick() {
    // "ОК" is the Cyrillic key, not the Latin "OK".
    Halden::UI::Modal::ModalManager::Show("Development", {Halden::UI::Modal::ModalButton("ОК")}, true);
}
