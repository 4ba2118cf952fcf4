#pragma once
#include "common/Global.h"
#include "engine/SingleInstance.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/ModalButton.h"
#include "dialogs/ModalContentBase.h"
#include "dialogs/ModalDatabase.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Halden::UI::Modal {

class Modal;
using ModalHandle = engine::Handle<Modal>;

// The dialog service. Callers ask for a dialog by identifier with localization keys and buttons; at
// most one dialog is open at a time. A request made while one is open waits in its own routine and
// looks again once per frame, so when the open dialog goes the first waiting request to look opens
// next (there is no queue order). The manager is a first-wins single instance on a persistent
// object, so open and waiting dialogs survive scene changes.
class ModalManager : public engine::Component {
public:
    // Makes a dialog object from a template resource path under `parent`; null when it cannot.
    using TemplateSource = std::function<engine::Object*(const std::string& prefab, engine::Object& parent)>;

    std::shared_ptr<const ModalDatabase> m_ModalDatabase;
    std::string m_ModalDatabaseKey; // where a document found the table ("modals/ModalDatabase")
    std::string m_DefaultIdentifier = "Default";

    static inline engine::SingleInstance<ModalManager> s_Instance;
    static inline common::Global<std::vector<ModalHandle>> openModals;
    static inline common::Global<ModalHandle> Modal; // the dialog opened most recently

    static ModalManager* Instance() { return s_Instance.Get(); }
    // Forgets the single instance and every dialog, as when the engine resets its static state.
    static void DomainReset();
    // Templates come from the content's "Prefabs/..." documents unless a source is set (tests).
    static void SetTemplateSource(TemplateSource source);

    // Each returns a weak handle to the most recent dialog when the call returns: the new one when it
    // could open at once, else the one opened before it. It reads empty once that dialog is gone.
    static ModalHandle Show(const std::string& identifier, const std::string& title, const std::string& body,
                            std::vector<ModalButton> buttons, bool back = true);
    static ModalHandle Show(const std::string& body, std::vector<ModalButton> buttons, bool back = true,
                            std::optional<std::string> error = std::nullopt);
    static ModalHandle Show(const std::string& identifier, std::shared_ptr<const ModalContentBase> content,
                            std::vector<ModalButton> buttons, bool back = true);
    static ModalHandle InternalShow(const std::string& identifier, std::shared_ptr<const ModalContentBase> content,
                                    std::vector<ModalButton> buttons, bool back);

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    engine::Routine Opening(std::string identifier, std::shared_ptr<const ModalContentBase> content,
                            std::vector<ModalButton> buttons, bool back);
    static bool AnyOpen();
};

} // namespace Halden::UI::Modal
