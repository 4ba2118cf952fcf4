/*
 * Looks up the button's parts once at start and then switches the button between a usable and a
 * dimmed state through the stored handle, doing nothing while that handle leads to no button.
 */
#include "rewards/RouletteButtons.h"

#include "engine/Object.h"
#include "engine/ui/UiImage.h"
#include "player/Player.h"

namespace WheelOfFortune {

namespace {

void Tint(engine::UiButton& button, float alpha) {
    // A button without an image on its own object keeps its look.
    if (auto* image = button.GetObject().Get<engine::UiImage>()) image->colour = engine::Colour{1, 1, 1, alpha};
}

} // namespace

void BaseRouletteButton::StartStep() {
    player = &Player::Instance();
    if (auto* b = GetObject().Get<engine::UiButton>()) button = b->GetHandle<engine::UiButton>();
    const auto& children = GetObject().Children();
    if (!children.empty())
        if (auto* text = children.front()->Get<engine::UiText>()) buttonText = text->GetHandle<engine::UiText>();
}

void BaseRouletteButton::EnableButton() {
    if (auto* b = button.Get()) {
        b->interactable = true;
        Tint(*b, 1);
    }
}

void BaseRouletteButton::DisableButton() {
    if (auto* b = button.Get()) {
        b->interactable = false;
        Tint(*b, 0.5f);
    }
}

} // namespace WheelOfFortune
