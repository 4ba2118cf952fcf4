/*
 * Copies a note's plain state to whichever interface parts are set, and destroys a shown copy's
 * object once it is disabled.
 */
#include "story/runtime/say/Notification.h"

#include "engine/Object.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Quillon {

void Notification::Present() const {
    // Runs every late update, so unchanged text is not set again.
    if (auto* text = noteText.Get(); text && text->Text() != note) text->SetText(note);
    if (auto* text = counterText.Get(); text && text->Text() != statCounter) text->SetText(statCounter);
    if (auto* image = iconImage.Get()) image->sprite = icon;
    if (auto* group = canvasGroup.Get()) group->SetAlpha(alpha);
}

void Notification::OnDisabled() {
    if (removeWhenHidden) GetObject().Destroy();
}

} // namespace Quillon
