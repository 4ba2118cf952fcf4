#pragma once
#include <functional>

#include "common/Event.h"
#include "engine/Component.h"

namespace engine {

// A pressable element. A click reaches its actions only while the button is interactable, active
// and enabled and no group above it forbids use. Actions may remove every action, this one
// included, while they run.
class UiButton : public Component {
public:
    bool interactable = true;

    Event<>::Token AddClickAction(std::function<void()> action) { return clicked_.Subscribe(std::move(action)); }
    void RemoveClickAction(Event<>::Token token) { clicked_.Unsubscribe(token); }
    void RemoveAllClickActions() { clicked_.Clear(); }
    std::size_t ClickActionCount() const { return clicked_.Count(); }

    bool CanBeClicked() const;
    // A press from the player (or a test); false when the button could not be pressed.
    bool Click();

private:
    Event<> clicked_;
};

} // namespace engine
