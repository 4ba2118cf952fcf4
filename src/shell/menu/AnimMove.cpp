/*
 * Slides menu windows by tweening one coordinate of their anchored position. The four From methods
 * choose a start marker and an exit x and hand both to Slide, which brings the new window to the
 * middle, sends the previous one out and updates the state that BackAnim reads later. OnStart has
 * to place the side markers before the first slide, because start and exit positions are read from
 * them.
 */
#include "shell/menu/AnimMove.h"

#include "engine/Log.h"
#include "engine/input/InputState.h"
#include "engine/tween/Tweens.h"

using engine::Log;
using engine::Tweens;
using engine::UiRect;

namespace {

engine::Handle<UiRect> RectOf(engine::Object& object) {
    auto* rect = object.Get<UiRect>();
    return rect ? rect->GetHandle<UiRect>() : engine::Handle<UiRect>();
}

void MoveAxis(const engine::Handle<UiRect>& rect, bool vertical, float to, float seconds, engine::Ease ease,
              std::function<void()> done = {}) {
    auto tween = Tweens::Float(
        rect,
        [rect, vertical] {
            // The rectangle is looked up through its handle on each step, so one destroyed in
            // mid-slide is skipped instead of written to.
            auto* r = rect.Get();
            return r ? (vertical ? r->anchoredPosition.y : r->anchoredPosition.x) : 0.0f;
        },
        [rect, vertical](const float& v) {
            if (auto* r = rect.Get()) (vertical ? r->anchoredPosition.y : r->anchoredPosition.x) = v;
        },
        to, seconds);
    tween->SetEase(ease);
    if (done) tween->OnComplete(std::move(done));
}

} // namespace

void AnimMove::OnStart() {
    const float width = static_cast<float>(engine::InputState::ScreenWidth());
    auto* right = PointRight.Get();
    const float y = right ? right->anchoredPosition.y : 0.0f;
    // Both side markers get the right one's y, so windows enter at the same height from either
    // side. A screen width of 1080 gives x = -1080 and 1080.
    if (auto* left = PointLeft.Get()) left->anchoredPosition = {-width, y};
    if (right) right->anchoredPosition = {width, y};
}

void AnimMove::FromRight(engine::Object& window) {
    // The window showing before leaves toward the opposite side, or to x = 0 when that marker is
    // missing.
    Slide(window, Dir::Right, PointRight, PointLeft ? PointLeft->anchoredPosition.x : 0.0f);
}

void AnimMove::FromLeft(engine::Object& window) {
    Slide(window, Dir::Left, PointLeft, PointRight ? PointRight->anchoredPosition.x : 0.0f);
}

void AnimMove::FromUp(engine::Object& window) {
    // Only the new window moves vertically; the previous one still leaves to the left.
    Slide(window, Dir::Up, PointUp, PointLeft ? PointLeft->anchoredPosition.x : 0.0f);
}

void AnimMove::FromDown(engine::Object& window) {
    Slide(window, Dir::Down, PointDown, PointLeft ? PointLeft->anchoredPosition.x : 0.0f);
}

void AnimMove::Slide(engine::Object& window, Dir dir, const engine::Handle<UiRect>& from, float outX) {
    auto rect = RectOf(window);
    // Checked before anything changes, so a refused slide leaves LastDir and both window handles
    // as they were.
    if (!rect || !from || !PointMiddle) {
        Log::Warning("The window " + window.Name() + " cannot slide: it or a marker has no rectangle");
        return;
    }
    LastDir = dir;
    const bool vertical = dir == Dir::Up || dir == Dir::Down;

    // A slide still running on this window (its slide out, with the hiding at its end) gives way to
    // this one; otherwise the window would be hidden once the old slide ends, in the middle of the screen.
    Tweens::Kill(rect);
    // Sets both coordinates although only one is tweened: the other keeps the marker's value. It
    // is done before the window is activated, so the window does not show at its old place.
    rect->anchoredPosition = from->anchoredPosition;
    window.Activate(true);
    MoveAxis(rect, vertical, vertical ? PointMiddle->anchoredPosition.y : PointMiddle->anchoredPosition.x, openTIme,
             type);

    auto* previous = CurrentWindow.Get();
    // Sliding in the window that is already current must not send it out and hide it as well;
    // OldWindow then stays unchanged.
    if (previous && previous != &window) {
        auto previousHandle = previous->GetHandle();
        if (auto previousRect = RectOf(*previous)) {
            // The previous window may still be sliding in, and that tween would go on writing its
            // position.
            Tweens::Kill(previousRect);
            auto self = GetHandle<AnimMove>();
            MoveAxis(previousRect, false, outX, openTIme, type, [self, previousHandle] {
                // Hidden only while it is not the window showing: a later slide may have brought it back.
                auto* slider = self.Get();
                auto* old = previousHandle.Get();
                if (old && !(slider && slider->CurrentWindow.Get() == old)) old->Activate(false);
            });
        } else {
            previous->Activate(false);
        }
        OldWindow = previousHandle;
    }
    CurrentWindow = window.GetHandle();
}

void AnimMove::BackAnim() {
    // Slide stores the window being left as OldWindow, so repeated calls alternate: after A and
    // then B, they show A, B, A, with the direction reversed each time.
    auto* old = OldWindow.Get();
    if (!old) return;
    switch (LastDir) {
    case Dir::Left:
        FromRight(*old);
        break;
    case Dir::Right:
        FromLeft(*old);
        break;
    case Dir::Down:
        FromUp(*old);
        break;
    case Dir::Up:
        FromDown(*old);
        break;
    }
}
