#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "dialogs/ModalButton.h"
#include "dialogs/ModalContentBase.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"

namespace Halden::UI::Modal {

// A dialog view on the root of a dialog template. It counts as open from the moment its object wakes
// until it is disabled or destroyed; Close destroys its object.
class Modal : public engine::Component {
public:
    virtual void Close();
    virtual void Show(std::shared_ptr<const ModalContentBase> modalContent, const std::vector<ModalButton>& modalButton,
                      bool back) = 0;

    // The dimmed backdrop: the first image on the dialog's object or below it.
    engine::Handle<engine::UiImage> Backgroung;
    // The answer buttons, in hierarchy order.
    std::vector<engine::Handle<engine::UiButton>> m_Buttons;

protected:
    void JoinOpenModals();
    void LeaveOpenModals();
    void FindBackdrop();
    void HideButtons();
    // Fills buttons in order, up to as many as the template holds. A pressed button runs `before`
    // first (when given), which may stop the press; then the button's action, then Close when the
    // button closes, then the button drops all its click actions.
    void SetUpButtons(const std::vector<ModalButton>& buttons, std::function<bool()> before);

    void OnDisabled() override { LeaveOpenModals(); }
    void OnDestroyed() override { LeaveOpenModals(); }
};

} // namespace Halden::UI::Modal
