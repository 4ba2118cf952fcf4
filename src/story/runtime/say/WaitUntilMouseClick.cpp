/*
 * Runs two tap watches over one hint object: OnLateUpdate shows it after a quiet spell, and
 * Waiting, one routine for each WaitClickStart call, shows it after its minimum time and hides it
 * once tapped. Both read taps through Pressed, which consumes nothing, so one press can end
 * several open waits.
 */
#include "story/runtime/say/WaitUntilMouseClick.h"

#include "engine/Host.h"
#include "engine/input/InputState.h"

bool WaitUntilMouseClick::Pressed() { return AnyPressed ? AnyPressed() : engine::InputState::AnyPressed(); }

void WaitUntilMouseClick::OnWake() {
    // An instance whose scene is going (a scene change in this frame) no longer counts.
    auto* existing = instance.Get();
    const bool live = existing && existing != this && !existing->IsDestroying() && existing->GetObject().IsActive();
    if (live) {
        GetObject().Destroy();
        return;
    }
    instance.Take(*this);
    if (GetObject().ChildCount() > 0) Content = GetObject().Child(0).GetHandle();
    last_ui = static_cast<float>(engine::Host::Current().Time());
}

void WaitUntilMouseClick::OnDestroyed() { instance.Release(*this); }

void WaitUntilMouseClick::ShowContent(bool on) {
    if (auto* content = Content.Get()) content->Activate(on);
}

void WaitUntilMouseClick::OnLateUpdate() {
    const float now = static_cast<float>(engine::Host::Current().Time());
    if (!show) {
        // The clock follows the time while watching is off, so switching it on starts a full
        // count: with idle_lim 10, a panel closed at 50 s brings the hint just after 60 s.
        last_ui = now;
        return;
    }
    if (Pressed()) {
        if (idle) {
            idle = false;
            ShowContent(false);
        }
        last_ui = now;
    }
    if (now - last_ui > idle_lim) {
        idle = true;
        ShowContent(true);
    }
}

void WaitUntilMouseClick::WaitClickStart(int seconds, std::function<void()> completion) {
    StartRoutine(Waiting(seconds, std::move(completion)));
}

engine::Routine WaitUntilMouseClick::Waiting(int seconds, std::function<void()> completion) {
    co_await engine::Seconds(seconds);
    ShowContent(true);
    co_await engine::Until([] { return Pressed(); });
    if (completion) completion();
    ShowContent(false);
}
