/*
 * Counts down each frame and, when the time runs out, shrinks the content to nothing and then
 * deactivates it. A press refills the countdown and scales the content back up, and the shared
 * UITimerUpdate event refills it for every enabled menu. _active marks a hide that is still due,
 * so the shrink starts once per countdown and not on every later frame.
 */
#include "widgets/FadeoutMenu.h"

#include "engine/Host.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"

using namespace engine;

void FadeoutMenu::OnStart() {
    auto* button = GetObject().Get<UiButton>();
    if (!button) return;
    auto self = GetHandle<FadeoutMenu>();
    clickToken_ = button->AddClickAction([self] {
        if (auto* menu = self.Get()) menu->OnButtonClicked();
    });
    clickWired_ = true;
}

void FadeoutMenu::OnDestroyed() {
    if (!clickWired_) return;
    if (auto* button = GetObject().Get<UiButton>()) button->RemoveClickAction(clickToken_);
}

void FadeoutMenu::OnEnabled() {
    auto self = GetHandle<FadeoutMenu>();
    timerUpdate_ = UITimerUpdate.Connect([self] {
        if (auto* menu = self.Get()) menu->TimerUpdate();
    });
    // Time left over from before a disable does not count: the menu starts with a full countdown.
    cooldown = timer;
}

void FadeoutMenu::OnDisabled() { timerUpdate_.Reset(); }

void FadeoutMenu::OnButtonClicked() {
    // The flag is shared by all menus, so a press on one also lifts a hold on the others.
    _paused = false;
    cooldown = timer;
    _active = true;
    if (auto* c = content.Get()) c->Activate(true);
    ScaleContent(1, false);
}

void FadeoutMenu::TimerUpdate() {
    _active = true;
    cooldown = timer;
}

void FadeoutMenu::OnUpdate() {
    // With a timer of 3 and steps of 0.5 seconds, the sixth step reaches 0 and the hide starts in
    // that same update.
    if (!_paused && cooldown >= 0) cooldown -= Host::Current().DeltaTime();
    if (cooldown <= 0 && _active) {
        ScaleContent(0, true);
        _active = false;
    }
}

void FadeoutMenu::ScaleContent(float to, bool hideAtEnd) {
    auto* c = content.Get();
    if (!c) return;
    UiRect* rect = c->Get<UiRect>();
    if (!rect) rect = &c->Add<UiRect>();
    auto handle = rect->GetHandle<UiRect>();
    // A shrink still running must not hide the menu a press has just brought back.
    Tweens::Kill(handle);
    auto tween = Tweens::Vector(
        handle, std::function<Vector3()>([handle] { return handle ? handle->localScale : Vector3::One(); }),
        std::function<void(const Vector3&)>([handle](const Vector3& s) {
            if (auto* r = handle.Get()) r->localScale = s;
        }),
        Vector3{to, to, to}, ScaleSeconds);
    tween->SetEase(Ease::InOutQuad);
    // Deactivating waits for the tween to end, since doing it at once would cut the shrink off.
    if (hideAtEnd)
        tween->OnComplete([object = c->GetHandle()] {
            if (auto* o = object.Get()) o->Activate(false);
        });
}
