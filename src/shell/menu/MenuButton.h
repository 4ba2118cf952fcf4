#pragma once
#include <optional>
#include <string>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

// Binds the button on its own object to one operation of a scene, named in the scene document as
// "Type.Operation" and run on that type's component of `target` ("Object.Show" and "Object.Hide"
// switch the target itself on and off). An operation that takes an argument names it in
// parentheses: "SwitchUIObject.SwitchPanel(true)", "LoadScene.LoadLevel(2)",
// "ButtonOpenURL.OpenUrl(https://example.org)". Buttons are wired this way because documents hold
// no click handlers.
class MenuButton : public engine::Component {
public:
    engine::Handle<engine::Object> target;
    std::string call;

    // Why a document may not name this call (an unknown operation, a missing or malformed
    // argument); empty when it may.
    static std::string CallError(const std::string& call);
    // Runs the operation now; false when the target, its component or what the argument names is
    // missing.
    bool Invoke() const;

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    std::optional<Event<>::Token> click_;
};
