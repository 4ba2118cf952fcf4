/*
 * Stores the entered text, cut to the limit, and pushes its display form to the label.
 */
#include "engine/ui/UiInput.h"

#include "common/Text.h"

namespace engine {
void UiInput::SetText(std::string text) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    // Compared after the cut: with limit 3 and "abc" held, setting "abcd" raises nothing.
    if (text_ != before) valueChanged_.Raise(text_);
}

void UiInput::SetTextWithoutNotify(std::string text) {
    text_ = characterLimit > 0 ? std::string(common::CodePointPrefix(text, static_cast<std::size_t>(characterLimit)))
                               : std::move(text);
    RefreshLabel();
}

std::string UiInput::DisplayText() const {
    // Counts code points, so a two-byte letter gives one star.
    if (contentType_ == ContentType::Password) return std::string(common::CodePointCount(text_), '*');
    return text_;
}

void UiInput::RefreshLabel() {
    if (auto* label = textComponent.Get()) label->SetText(DisplayText());
}

} // namespace engine
