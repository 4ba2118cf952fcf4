/*
 * Compares the watched rectangle with its last recorded state in every late update and switches
 * the cue when movement starts or stops.
 */
#include "story/scene/MotionCue.h"

void MotionCue::OnWake() {
    if (!rect)
        if (auto* own = GetObject().Get<engine::UiRect>()) rect = own->GetHandle<engine::UiRect>();
    if (!cue && GetObject().ChildCount() > 0) cue = GetObject().Child(0).GetHandle();
}

// A rectangle switched off and on again may come back somewhere else without having moved on screen.
void MotionCue::OnEnabled() {
    // Takes a fresh starting point, so the first update does not count the jump as movement.
    if (auto* watched = rect.Get()) Take(*watched);
    ShowCue(false);
}

void MotionCue::OnDisabled() { ShowCue(false); }

void MotionCue::OnLateUpdate() {
    const auto* watched = rect.Get();
    if (!watched) return;
    // Must be worked out before Take overwrites the old values. With x at 0, 10, 20, 20 the cue
    // shows at 10 and hides at the second 20.
    const bool moved = watched->anchoredPosition != place_ || watched->size != size_;
    Take(*watched);
    if (moved != moving_) ShowCue(moved);
}

void MotionCue::Take(const engine::UiRect& watched) {
    place_ = watched.anchoredPosition;
    size_ = watched.size;
}

void MotionCue::ShowCue(bool on) {
    moving_ = on;
    if (auto* shown = cue.Get(); shown && shown->IsActiveSelf() != on) shown->Activate(on);
}

void RegisterMotionCue(engine::ComponentRegistry& registry) {
    registry.Register<MotionCue>("MotionCue").Ref("rect", &MotionCue::rect).Ref("cue", &MotionCue::cue);
}
