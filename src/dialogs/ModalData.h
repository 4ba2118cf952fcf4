#pragma once
#include <string>

namespace Halden::UI::Modal {

// One row of the dialog table: the identifier callers name and the template the dialog is made from
// (a resource path such as "Prefabs/Modals/Default").
struct ModalData {
    std::string identifier;
    std::string prefab;
};

} // namespace Halden::UI::Modal
