#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Quillon {

// One option of a menu dialog made from a template: its background, its label and its price.
class OptionButton : public engine::Component {
public:
    engine::Handle<engine::UiImage> _back;
    engine::Handle<engine::UiText> _textLabel;
    engine::Handle<engine::UiText> _priceLabel;

    // The label shows the text; the price label shows only for a price text, followed by the coin.
    void SetData(const std::string& text, const std::string& price);
    void SetSprite(std::shared_ptr<const engine::Sprite> sprite);
    void Off();
};

} // namespace Quillon
