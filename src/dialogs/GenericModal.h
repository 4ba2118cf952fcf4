#pragma once
#include "dialogs/Modal.h"
#include "engine/Handle.h"
#include "engine/ui/UiText.h"

namespace Halden::UI::Modal {

// The ordinary dialog: a title, a body, an error line and answer buttons.
class GenericModal : public Modal {
public:
    engine::Handle<engine::UiText> m_Title;
    engine::Handle<engine::UiText> m_Body;
    engine::Handle<engine::UiText> m_Error;

    void Show(std::shared_ptr<const ModalContentBase> modalContent, const std::vector<ModalButton>& modalButton,
              bool back) override;

protected:
    void OnWake() override;
};

} // namespace Halden::UI::Modal
