#pragma once
#include <string>

#include "dialogs/Modal.h"
#include "engine/Handle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"

namespace Halden::UI::Modal {

// The dialog that asks for one line of text. Its content is a GenericModalContent whose Title names
// the mode: "email", "password", "promo", "phone" or "code". The typed text goes to TextInputSinks
// when an answer button is pressed; e-mail addresses and passwords are checked first, and a refused
// one keeps the dialog open with the reason as its title.
class TextInputModal : public Modal {
public:
    engine::Handle<engine::UiText> m_Title;
    engine::Handle<engine::UiInput> m_Input;
    engine::Handle<engine::UiToggle> m_Toggle; // show the password
    engine::Handle<engine::UiButton> m_Close;
    std::string ErrorMessage; // key of the last refusal

    void Show(std::shared_ptr<const ModalContentBase> modalContent, const std::vector<ModalButton>& modalButton,
              bool back) override;

    // One "@" with text on both sides and no blanks anywhere.
    bool IsEmail(const std::string& emailaddress);
    bool IsPassword(const std::string& password);
    // true: the password reads in clear and the toggle's mark hides; false: masked, mark shown.
    void UpdateContentType(bool toggle);

protected:
    void OnWake() override;

private:
    bool Refuse(const char* reason);
    std::string mode_;
};

} // namespace Halden::UI::Modal
