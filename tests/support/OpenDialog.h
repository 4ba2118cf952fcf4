#pragma once
#include <string>

#include "dialogs/GenericModal.h"
#include "dialogs/ModalManager.h"
#include "engine/Object.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

// Reading and pressing the dialog open now, as a player sees it.
namespace dialogs {

inline Halden::UI::Modal::GenericModal* Open() {
    return dynamic_cast<Halden::UI::Modal::GenericModal*>(Halden::UI::Modal::ModalManager::Modal.Get());
}

// The open dialog's body shows the key's text.
inline bool Shows(const std::string& key) {
    auto* modal = Open();
    return modal && modal->m_Body && modal->m_Body->Text() == engine::Localization::TextOrKey(key);
}

// The shown button of the open dialog whose label reads `label`, or null.
inline engine::UiButton* Button(const std::string& label) {
    auto* modal = Open();
    if (!modal) return nullptr;
    for (const auto& b : modal->m_Buttons)
        if (b && b->GetObject().IsActive())
            if (auto* l = b->GetObject().FindChild("Label"); l && l->Get<engine::UiText>()->Text() == label)
                return b.Get();
    return nullptr;
}

} // namespace dialogs
