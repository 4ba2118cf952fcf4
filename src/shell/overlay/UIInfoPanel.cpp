/*
 * Shows the panel's body and fills its two labels, skipping whichever of them is missing.
 */
#include "shell/overlay/UIInfoPanel.h"

#include "engine/Object.h"

void UIInfoPanel::Load(const std::string& newText, const std::string& headerText) {
    if (GetObject().ChildCount() > 0) GetObject().Child(0).Activate(true);
    if (auto* t = text.Get()) t->SetText(newText);
    if (auto* h = header.Get()) h->SetText(headerText);
}
