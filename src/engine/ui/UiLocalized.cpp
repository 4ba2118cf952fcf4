/*
 * Turns a key, a fallback and tokens into text and writes it to a label again whenever one of them
 * or the language changes.
 */
#include "engine/ui/UiLocalized.h"

#include "engine/Object.h"

namespace engine {

void UiLocalized::SetKey(std::string key) {
    key_ = std::move(key);
    Refresh();
}

void UiLocalized::SetFallback(std::optional<std::string> text) {
    fallback_ = std::move(text);
    Refresh();
}

void UiLocalized::SetTokens(Localization::Tokens tokens) {
    tokens_ = std::move(tokens);
    Refresh();
}

std::string UiLocalized::Resolve() const {
    auto text = Localization::Find(key_);
    if (!text) text = fallback_;
    // The fallback has its tokens filled too, just like a translation.
    return text ? Localization::FillTokens(*text, tokens_) : std::string();
}

void UiLocalized::Refresh() {
    UiText* text = target.Get();
    if (!text) text = GetObject().Get<UiText>();
    if (text) text->SetText(Resolve());
}

void UiLocalized::OnEnabled() {
    languageChanged_ = Localization::LanguageChanged().Connect([this](const std::string&) { Refresh(); });
    // Catches up with a language switch that happened while the component was disabled and not
    // subscribed.
    Refresh();
}

void UiLocalized::OnDisabled() { languageChanged_.Reset(); }

} // namespace engine
