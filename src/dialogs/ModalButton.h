#pragma once
#include <functional>
#include <string>

namespace Halden::UI::Modal {

// One answer of a dialog as a caller asks for it: the label's localization key (shown as written
// when it has no translation), what pressing it does, and whether pressing it closes the dialog.
struct ModalButton {
    explicit ModalButton(std::string text, std::function<void()> callback = {}, bool closeModalOnClick = true)
        : Text(std::move(text)), Callback(std::move(callback)), m_CloseModalOnClick(closeModalOnClick) {}

    bool CloseModalOnClick() const { return m_CloseModalOnClick; }
    void CloseModalOnClick(bool close) { m_CloseModalOnClick = close; }

    std::string Text;
    std::function<void()> Callback; // may be empty
    bool m_CloseModalOnClick = true;
};

} // namespace Halden::UI::Modal
