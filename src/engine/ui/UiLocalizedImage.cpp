/*
 * Looks up a sprite name by localization key and puts that sprite into an image, on a key change,
 * on enabling and on a language switch.
 */
#include "engine/ui/UiLocalizedImage.h"

#include "engine/AssetStore.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/localization/Localization.h"

namespace engine {

void UiLocalizedImage::SetKey(std::string key) {
    key_ = std::move(key);
    Refresh();
}

void UiLocalizedImage::Refresh() {
    UiImage* image = target.Get();
    if (!image) image = GetObject().Get<UiImage>();
    if (!image || key_.empty()) return;
    const auto spriteKey = Localization::Find(key_);
    // Each failed step returns before the image is touched, so the previous sprite stays in place.
    if (!spriteKey || spriteKey->empty() || !AssetStore::Shared().Locate(*spriteKey)) return;
    if (auto sprite = AssetStore::Shared().TryLoad<Sprite>(*spriteKey)) image->sprite = sprite;
}

void UiLocalizedImage::OnEnabled() {
    languageChanged_ = Localization::LanguageChanged().Connect([this](const std::string&) { Refresh(); });
    // Picks up a language switch missed while unsubscribed.
    Refresh();
}

void UiLocalizedImage::OnDisabled() { languageChanged_.Reset(); }

} // namespace engine
