#pragma once
#include <functional>

#include "common/Event.h"
#include "engine/Handle.h"
#include "engine/ui/UiButton.h"

namespace engine {
class Object;
}

// Connects a widget's operation to the button on the widget's own object, the way a scene binds a
// button's click in place of document event bindings, and undoes it. No button: nothing.
class ButtonWiring {
public:
    void Connect(engine::Object& object, std::function<void()> action);
    void Disconnect();

private:
    engine::Handle<engine::UiButton> button_;
    Event<>::Token token_ = 0;
};
