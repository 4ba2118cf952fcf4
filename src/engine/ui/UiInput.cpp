#include "engine/ui/UiInput.h"

#include "common/Text.h"

namespace engine {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string CutToCodePoints(const std::string& text, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        if (count == limit) return text.substr(0, i);
        ++count;
    }
    return text;
}

} // namespace

void UiInput::SetText(std::string text) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    if (text_ != before) valueChanged_.Raise(text_);
}

void UiInput::SetTextWithoutNotify(std::string text) {
    text_ = characterLimit > 0 ? CutToCodePoints(text, static_cast<std::size_t>(characterLimit)) : std::move(text);
    RefreshLabel();
}

std::string UiInput::DisplayText() const {
    if (contentType_ == ContentType::Password) return std::string(common::CodePointCount(text_), '*');
    return text_;
}

void UiInput::RefreshLabel() {
    if (auto* label = textComponent.Get()) label->SetText(DisplayText());
}

} // namespace engine
