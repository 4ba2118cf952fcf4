#pragma once
#include "common/Event.h"
#include "common/Global.h"
#include "engine/Component.h"
#include "engine/Handle.h"

// A menu that hides itself: `content` shows when the button on this object is pressed and shrinks
// away after `timer` seconds untouched, unless a TopFadeOutTimer holds every such menu open.
class FadeoutMenu : public engine::Component {
public:
    static constexpr double ScaleSeconds = 0.1;

    static inline common::Global<bool> _paused = false;
    // Restarts the countdown of every enabled menu (raised by whatever wants the menus shown again).
    static inline common::Global<Event<>> UITimerUpdate;

    engine::Handle<engine::Object> content;
    float timer = 3;
    double cooldown = 0;
    bool _active = true;

    void OnButtonClicked();
    void TimerUpdate();

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void ScaleContent(float to, bool hideAtEnd);

    Subscription timerUpdate_;
    Event<>::Token clickToken_ = 0;
    bool clickWired_ = false;
};
