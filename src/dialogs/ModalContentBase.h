#pragma once

namespace Halden::UI::Modal {

// What a dialog shows besides its buttons; each kind of dialog reads its own kind of content.
class ModalContentBase {
public:
    virtual ~ModalContentBase() = default;
};

} // namespace Halden::UI::Modal
