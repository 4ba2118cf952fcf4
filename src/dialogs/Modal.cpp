/*
 * Holds what dialogs share: membership in the manager's list of open dialogs, the backdrop lookup
 * and the wiring of answer buttons. The manager polls that list before opening the next dialog, so
 * leaving it on disable or destruction is what lets a waiting request go ahead.
 */
#include "dialogs/Modal.h"

#include <algorithm>

#include "dialogs/ModalManager.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiLocalized.h"
#include "engine/ui/UiText.h"

namespace Halden::UI::Modal {

void Modal::Close() { GetObject().Destroy(); }

void Modal::JoinOpenModals() {
    auto self = GetHandle<Modal>();
    auto& open = ModalManager::openModals;
    // The check keeps a dialog from being listed twice if it joins again.
    if (std::find(open.begin(), open.end(), self) == open.end()) open.push_back(self);
}

void Modal::LeaveOpenModals() {
    auto self = GetHandle<Modal>();
    // Handles whose dialog is already gone are swept out along with this one.
    std::erase_if(ModalManager::openModals, [&](const ModalHandle& m) { return m.Empty() || m == self; });
}

void Modal::FindBackdrop() {
    // A backdrop assigned beforehand is kept.
    if (Backgroung.Empty())
        if (auto* image = GetObject().FindInChildren<engine::UiImage>(true))
            Backgroung = image->GetHandle<engine::UiImage>();
}

void Modal::HideButtons() {
    for (const auto& button : m_Buttons)
        if (auto* b = button.Get()) b->GetObject().Activate(false);
}

void Modal::SetUpButtons(const std::vector<ModalButton>& buttons, std::function<bool()> before) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // With three answers and two buttons, the first two are set up and index 2 ends the loop
        // with the error.
        if (i >= m_Buttons.size()) {
            engine::Log::Error(engine::Log::Format(
                "Maximum number of buttons of this modal is {0}. But {1} ModalButton was given. To display all "
                "buttons increase the size of the button array to at least {2}",
                m_Buttons.size(), buttons.size(), buttons.size()));
            break;
        }
        auto* button = m_Buttons[i].Get();
        if (!button) continue;
        const ModalButton& given = buttons[i];
        button->GetObject().Activate(true);
        if (auto* label = button->GetObject().FindInChildren<engine::UiLocalized>(true)) {
            // A label that is not a key (a composed reward text) shows as written.
            if (!engine::Localization::Has(given.Text)) label->SetFallback(given.Text);
            label->SetKey(given.Text);
        } else if (auto* text = button->GetObject().FindInChildren<engine::UiText>(true)) {
            text->SetText(engine::Localization::TextOrKey(given.Text));
        }
        auto self = GetHandle<Modal>();
        auto pressed = m_Buttons[i];
        // The action keeps its own copy of the answer, because the caller's list may be gone by
        // the time of a press. The dialog and button are held as handles and looked up again after
        // the callback, which may itself have destroyed them.
        button->AddClickAction([self, pressed, given, before] {
            // A refused press returns before the click actions are removed, so the button can be
            // pressed again.
            if (before && !before()) return;
            if (given.Callback) given.Callback();
            if (given.CloseModalOnClick())
                if (auto* modal = self.Get()) modal->Close();
            if (auto* b = pressed.Get()) b->RemoveAllClickActions();
        });
    }
}

} // namespace Halden::UI::Modal
