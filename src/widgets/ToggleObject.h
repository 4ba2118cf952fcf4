#pragma once
#include <vector>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"

// Shows a set of objects while the toggle on its object is on (off, with `isReverse`), from the
// moment it wakes and on every change of the toggle.
class ToggleObject : public engine::Component {
public:
    bool isReverse = false;
    std::vector<engine::Handle<engine::Object>> objects;

    void ToggleObjects(bool value);

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    Subscription valueChanged_;
};
