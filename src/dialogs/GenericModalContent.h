#pragma once
#include <optional>
#include <string>

#include "dialogs/ModalContentBase.h"

namespace Halden::UI::Modal {

// Title and body are localization keys or plain text; the error line is shown exactly as given, and
// no error line (nullopt) leaves the template's own.
class GenericModalContent : public ModalContentBase {
public:
    GenericModalContent() = default;
    GenericModalContent(std::string title, std::string body, std::optional<std::string> error = std::nullopt)
        : Title(std::move(title)), Body(std::move(body)), Error(std::move(error)) {}

    std::string Title;
    std::string Body;
    std::optional<std::string> Error;
    // A title already translated and filled in, shown as given in place of Title's text.
    std::optional<std::string> TitleText;
};

} // namespace Halden::UI::Modal
