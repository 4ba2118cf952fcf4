#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiRect.h"

// Makes room for a menu under a say line: the dialog box shrinks to `_minSpaceY` while options follow
// the line (Off) and grows back to its full height otherwise (On), each with one 0.5-second tween.
class SpaceRect : public engine::Component {
public:
    static constexpr double TweenSeconds = 0.5;

    float _spaceY = 0;                    // full height, taken at start
    float _minSpaceY = 0;                 // reduced height (scene setting)
    engine::Handle<engine::UiRect> _rect; // the dialog box; the nearest box at or above this object when not set
    bool _isOff = false;

    void On();
    void Off();

protected:
    void OnStart() override;
    void OnDisabled() override;

private:
    void TweenHeight(float height);
    bool started_ = false; // the full height is known only from the start on
};
