#pragma once
#include "common/Global.h"
#include "engine/SingleInstance.h"
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"

// The scene's tap-to-continue hint. It waits for a tap after a minimum time and calls back, and it
// shows the hint by itself when nothing was touched for `idle_lim` seconds. One per scene: a second
// one destroys itself when it wakes.
class WaitUntilMouseClick : public engine::Component {
public:
    static inline engine::SingleInstance<WaitUntilMouseClick> instance;

    engine::Handle<engine::Object> Content; // the hint: the first child
    float idle_lim = 10;
    float last_ui = 0; // scaled seconds since start of the last input
    bool idle = false;
    bool show = true; // idle watching; full-screen panels turn it off while open

    // Waits `seconds` of scaled time, shows the hint, waits for a frame in which a key or touch went
    // down, runs the completion (when given) and hides the hint. Taps before the minimum do not count.
    void WaitClickStart(int seconds, std::function<void()> completion);

    // Whether a key or touch went down this frame; the input state by default (tests and tools may
    // rebind it).
    static inline common::Hook<bool()> AnyPressed;
    static bool Pressed();

protected:
    void OnWake() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;

private:
    engine::Routine Waiting(int seconds, std::function<void()> completion);
    void ShowContent(bool on);
};
