/*
 * Fills an ordinary dialog template with a title, a body, an optional error line and answers.
 * Waking prepares the buttons and counts the dialog as open; Show then casts the content to its
 * own kind, writes the texts and brings back the buttons it has answers for.
 */
#include "dialogs/GenericModal.h"

#include "dialogs/GenericModalContent.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/localization/Localization.h"

namespace Halden::UI::Modal {

using engine::Localization;

void GenericModal::OnWake() {
    // Buttons already listed are kept, and the search runs only for an empty list. It must come
    // before hiding, which works from this list.
    if (m_Buttons.empty()) {
        std::vector<engine::UiButton*> found;
        for (const auto& child : GetObject().Children()) child->FindAllInChildren<engine::UiButton>(found, true);
        for (auto* button : found) m_Buttons.push_back(button->GetHandle<engine::UiButton>());
    }
    FindBackdrop();
    HideButtons();
    JoinOpenModals();
}

void GenericModal::Show(std::shared_ptr<const ModalContentBase> modalContent,
                        const std::vector<ModalButton>& modalButton, bool back) {
    // A null pointer gives null here too, so absent content is reported like content of another
    // kind.
    const auto* content = dynamic_cast<const GenericModalContent*>(modalContent.get());
    if (!content) {
        engine::Log::Error("A dialog was given content it cannot show");
        return;
    }
    if (auto* backdrop = Backgroung.Get()) backdrop->Enable(back);
    engine::Log::Info("SHOW TEXT " + content->Title + " :" + Localization::TextOrEmpty(content->Title));
    if (auto* title = m_Title.Get())
        title->SetText(content->TitleText ? *content->TitleText : Localization::TextOrEmpty(content->Title));
    if (content->Error)
        if (auto* error = m_Error.Get()) {
            error->SetText(*content->Error);
            error->GetObject().Activate(true);
        }
    if (auto* body = m_Body.Get()) body->SetText(Localization::TextOrKey(content->Body));
    SetUpButtons(modalButton, nullptr);
}

} // namespace Halden::UI::Modal
