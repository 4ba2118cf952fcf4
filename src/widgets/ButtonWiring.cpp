/*
 * Keeps at most one click action on one button, held by handle so that undoing it is skipped once
 * the button is gone.
 */
#include "widgets/ButtonWiring.h"

#include "engine/Object.h"

void ButtonWiring::Connect(engine::Object& object, std::function<void()> action) {
    // Drops the earlier action first, so connecting twice does not leave two.
    Disconnect();
    auto* button = object.Get<engine::UiButton>();
    if (!button) return;
    token_ = button->AddClickAction(std::move(action));
    button_ = button->GetHandle<engine::UiButton>();
}

void ButtonWiring::Disconnect() {
    if (auto* button = button_.Get()) button->RemoveClickAction(token_);
    button_.Reset();
}
