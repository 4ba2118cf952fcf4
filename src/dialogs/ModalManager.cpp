/*
 * Opens dialogs one at a time for callers of the static Show functions. These hand their content
 * to InternalShow, which starts the Opening routine on the single manager; the routine waits until
 * no dialog is open, finds the template's row, makes the object and shows its view. The list of
 * open dialogs is shared static state that the dialogs themselves join and leave, while the handle
 * to the latest dialog is set at the end of Opening.
 */
#include "dialogs/ModalManager.h"
#include "common/Global.h"

#include <algorithm>

#include "dialogs/GenericModalContent.h"
#include "dialogs/Modal.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"

namespace Halden::UI::Modal {

using engine::Log;
using DialogView = Halden::UI::Modal::Modal;

namespace {
ModalManager::TemplateSource& Templates() {
    static common::Global<ModalManager::TemplateSource> source;
    return source;
}
} // namespace

// A template source installed earlier stays in force.
void ModalManager::DomainReset() {
    s_Instance.Reset();
    openModals.clear();
    Modal.Reset();
}

void ModalManager::SetTemplateSource(TemplateSource source) { Templates() = std::move(source); }

void ModalManager::OnWake() {
    // A later manager destroys its own object and leaves the first one registered.
    if (s_Instance && s_Instance.Get() != this) {
        GetObject().Destroy();
        return;
    }
    s_Instance.Take(*this);
    engine::Host::Current().KeepAcrossScenes(GetObject());
}

void ModalManager::OnDestroyed() { s_Instance.Release(*this); }

ModalHandle ModalManager::Show(const std::string& identifier, const std::string& title, const std::string& body,
                               std::vector<ModalButton> buttons, bool back) {
    return InternalShow(identifier, std::make_shared<GenericModalContent>(title, body), std::move(buttons), back);
}

ModalHandle ModalManager::Show(const std::string& body, std::vector<ModalButton> buttons, bool back,
                               std::optional<std::string> error) {
    auto content = std::make_shared<GenericModalContent>(std::string(), body, std::move(error));
    // Without a manager the literal only serves to name the dialog in the error that InternalShow
    // logs.
    const std::string identifier = Instance() ? Instance()->m_DefaultIdentifier : std::string("Default");
    return InternalShow(identifier, std::move(content), std::move(buttons), back);
}

ModalHandle ModalManager::Show(const std::string& identifier, std::shared_ptr<const ModalContentBase> content,
                               std::vector<ModalButton> buttons, bool back) {
    return InternalShow(identifier, std::move(content), std::move(buttons), back);
}

ModalHandle ModalManager::InternalShow(const std::string& identifier, std::shared_ptr<const ModalContentBase> content,
                                       std::vector<ModalButton> buttons, bool back) {
    ModalManager* manager = Instance();
    if (!manager || !manager->IsActiveAndEnabled()) {
        Log::Error("No dialog service is running; the dialog " + identifier + " is not shown");
        // A refused request still returns the handle of the last dialog opened, so a non-empty
        // result does not prove that this request succeeded.
        return Modal;
    }
    manager->StartRoutine(manager->Opening(identifier, std::move(content), std::move(buttons), back));
    return Modal;
}

bool ModalManager::AnyOpen() {
    // Pruning first keeps a dialog that vanished without leaving the list from blocking the
    // waiting requests.
    std::erase_if(openModals, [](const ModalHandle& m) { return m.Empty(); });
    return !openModals.empty();
}

// The parameters are taken by value because the routine can stay suspended for many frames, after
// the caller's own objects are gone.
engine::Routine ModalManager::Opening(std::string identifier, std::shared_ptr<const ModalContentBase> content,
                                      std::vector<ModalButton> buttons, bool back) {
    while (AnyOpen()) co_await engine::NextFrame();

    // The table is consulted only after the wait, and a manager without a table is treated like an
    // unknown identifier. Nothing below suspends, so no other waiting request resumes between the
    // check for open dialogs and the making of this one; a suspension added here would allow two
    // to open together.
    const ModalData* row = m_ModalDatabase ? m_ModalDatabase->Find(identifier) : nullptr;
    if (!row) {
        Log::Error("Error! Failed to get a modal prefab with the identifier: " + identifier +
                   ". Ensure that the identifier matches the one in the database");
        co_return;
    }
    engine::Object* made = Templates() ? Templates()(row->prefab, GetObject())
                                       : engine::Templates::TryInstantiate(row->prefab, &GetObject());
    DialogView* view = made ? made->Get<DialogView>() : nullptr;
    if (!view) {
        Log::Error("The dialog template " + row->prefab + " for " + identifier + " could not be made");
        // An object without a dialog view is destroyed, or it would linger under the manager.
        if (made) made->Destroy();
        co_return;
    }
    view->Show(std::move(content), buttons, back);
    Modal = view->GetHandle<DialogView>();
}

} // namespace Halden::UI::Modal
