/*
 * Turns the seconds played into a loop number and a time within that loop, and hands both to the
 * subclass's Evaluate. Advance steps forward by calling GoTo, and GoTo either waits out the delay,
 * evaluates the current loop or ends the tween through Finish. BeginOnce comes before Evaluate on
 * each of these paths, so start values are captured before the first value is set.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

Tween::Tween(TweenTarget target, double duration)
    : target_(std::move(target)), duration_(duration < ZeroDuration ? 0 : duration) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetCurve(Curve curve) {
    curve_ = std::move(curve);
    ease_ = Ease::Curve;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    delay_ = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopKind kind) {
    loops_ = count < 0 ? Endless : std::max(1, count);
    loopKind_ = kind;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    onComplete_ = std::move(action);
    return *this;
}

double Tween::TotalDuration() const {
    // An endless tween that takes no time counts as over once its delay has passed, which also
    // keeps GoTo from dividing by a zero duration.
    if (loops_ == Endless) return duration_ > 0 ? std::numeric_limits<double>::infinity() : delay_;
    return delay_ + duration_ * loops_;
}

double Tween::EasedProgress(double loopTime, bool reversed) const {
    double t = duration_ > 0 ? std::clamp(loopTime / duration_, 0.0, 1.0) : 1.0;
    if (reversed) t = 1 - t;
    return engine::Evaluate(ease_, t, &curve_);
}

void Tween::Kill() { killed_ = true; }

void Tween::Complete() {
    if (!IsActive()) return;
    if (target_.Expired()) {
        killed_ = true;
        return;
    }
    Finish(true);
}

void Tween::BeginOnce() {
    if (begun_) return;
    begun_ = true;
    Begin();
}

// begun_ stays set, so Begin does not run again when the tween is replayed.
void Tween::ResetSilently() {
    elapsed_ = 0;
    completed_ = false;
    Rewind();
}

void Tween::ApplyAtOnce() {
    if (killed_ || target_.Expired() || delay_ > 0 || duration_ > 0) return;
    BeginOnce();
    Evaluate(0, 0, false);
}

void Tween::Finish(bool runAction) {
    BeginOnce();
    // The last loop's end: a yoyo with an even number of loops ends where it began.
    const int last =
        loops_ == Endless
            ? static_cast<int>(duration_ > 0 ? std::floor(std::max(0.0, elapsed_ - delay_) / duration_) : 0)
            : loops_ - 1;
    // With two loops last is 1 and a yoyo ends reversed, at its start value; with three, last is 2
    // and it ends at the end value.
    const bool reversed = loopKind_ == LoopKind::Yoyo && last % 2 == 1;
    Evaluate(duration_, last, reversed);
    completed_ = true;
    if (runAction && onComplete_) {
        auto action = onComplete_; // the action may drop this tween's last owner
        action();
    }
}

bool Tween::Advance(double seconds) {
    if (!IsActive()) return false;
    GoTo(elapsed_ + std::max(0.0, seconds));
    return IsActive();
}

void Tween::GoTo(double elapsed) {
    if (killed_) return;
    if (target_.Expired()) {
        killed_ = true;
        return;
    }
    if (elapsed < elapsed_) {
        // Going back (a restarting sequence): play afresh from here, completing again at the end.
        completed_ = false;
        Rewind();
    }
    elapsed_ = std::max(0.0, elapsed);
    if (completed_) return;
    constexpr double epsilon = 1e-9;
    if (elapsed_ + epsilon < delay_) return;
    if (elapsed_ + epsilon >= TotalDuration()) {
        Finish(true);
        return;
    }
    BeginOnce();
    const double played = elapsed_ - delay_;
    // With delay 1, duration 2 and 4.5 seconds elapsed, played is 3.5, loop is 1 and loopTime is
    // 1.5.
    int loop = static_cast<int>(std::floor((played + epsilon) / duration_));
    double loopTime = played - loop * duration_;
    // The epsilon can tip the tween into the next loop a hair early, which makes loopTime slightly
    // negative.
    if (loopTime < 0) loopTime = 0;
    const bool reversed = loopKind_ == LoopKind::Yoyo && loop % 2 == 1;
    Evaluate(loopTime, loop, reversed);
}

} // namespace engine
