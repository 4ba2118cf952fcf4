/*
 * Fills one option's label, price and background; a part whose handle is empty is skipped.
 */
#include "story/runtime/choices/OptionButton.h"

#include "engine/Object.h"

namespace Quillon {

void OptionButton::SetData(const std::string& text, const std::string& price) {
    if (auto* label = _textLabel.Get()) label->SetText(text);
    if (auto* priceLabel = _priceLabel.Get()) {
        // Set on every call, so a button reused for a free option hides the price it showed
        // before.
        priceLabel->GetObject().Activate(!price.empty());
        if (!price.empty()) priceLabel->SetText(price + "  <sprite=0>");
    }
}

void OptionButton::SetSprite(std::shared_ptr<const engine::Sprite> sprite) {
    if (auto* back = _back.Get()) back->sprite = std::move(sprite);
}

void OptionButton::Off() { GetObject().Activate(false); }

} // namespace Quillon
