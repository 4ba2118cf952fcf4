/*
 * Assigns a picture with both null checks in one place.
 */
#include "shell/overlay/IUIElement.h"

#include "engine/ui/UiImage.h"

void IUIElement::LoadIfAvalible(const std::shared_ptr<const engine::Sprite>& sprite, engine::UiImage* image) {
    if (sprite && image) image->sprite = sprite;
}
