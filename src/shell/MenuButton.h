#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

// Binds the button on its own object to one operation of the menu, named in the scene document as
// "Type.Operation" and run on that type's component of `target` ("Object.Show" and "Object.Hide"
// switch the target itself on and off). The menu's buttons are wired this way because documents hold
// no click handlers.
class MenuButton : public engine::Component {
public:
    engine::Handle<engine::Object> target;
    std::string call;

    // The operations a document may name.
    static const std::vector<std::string>& Calls();
    static bool IsKnownCall(const std::string& call);
    // Runs the operation now; false when the target or its component is missing.
    bool Invoke() const;

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    std::optional<Event<>::Token> click_;
};
