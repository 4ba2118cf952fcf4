#pragma once
#include <functional>
#include <limits>
#include <memory>

#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

enum class LoopKind {
    Restart, // every loop plays from the start again
    Yoyo,    // every second loop plays backwards
};

// One animation over time: after its delay it plays `loops` times for `duration` seconds each and then
// completes once. Time is positional: the tween's state follows from the seconds it has played, so a
// sequence can place it anywhere on its own timeline. Setters return the tween for chaining.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    static constexpr double ZeroDuration = 1e-6; // shorter than this applies at once
    static constexpr int Endless = -1;

    Tween(const Tween&) = delete; // identity matters: runners and sequences hold it by pointer
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetCurve(Curve curve); // also selects Ease::Curve
    Tween& SetDelay(double seconds);
    Tween& SetLoops(int count, LoopKind kind = LoopKind::Restart); // Endless (-1) never completes
    Tween& SetUnscaledTime(bool unscaled);                         // play on real time, ignoring the time scale
    Tween& OnComplete(std::function<void()> action);

    const TweenTarget& Target() const { return target_; }
    double Duration() const { return duration_; }
    double Delay() const { return delay_; }
    int Loops() const { return loops_; }
    bool UsesUnscaledTime() const { return unscaled_; }
    double Elapsed() const { return elapsed_; }
    // Delay plus every loop; infinite for endless loops.
    double TotalDuration() const;

    bool IsKilled() const { return killed_; }
    bool IsComplete() const { return completed_; }
    bool IsActive() const { return !killed_ && !completed_; }

    // Stops at once; nothing more is set and the completion action does not run.
    void Kill();
    // Jumps to the end (the last loop's end value), runs the completion action, and stops. An endless
    // tween ends its current loop.
    void Complete();

    // Plays on by `seconds`. Used by the runner and by sequences; false once the tween is over.
    bool Advance(double seconds);
    // Moves to `elapsed` seconds since it was first played. A tween inside a sequence goes back too.
    void GoTo(double elapsed);

protected:
    Tween(TweenTarget target, double duration);

    // Called once, just before the first value is set: capture start values here.
    virtual void Begin() {}
    // Shows the state at `loopTime` seconds (0..duration) into loop `loop`, played backwards when
    // `reversed`. Value tweens set their value here.
    virtual void Evaluate(double loopTime, int loop, bool reversed) = 0;
    // Back before the start (a sequence restarting): the next GoTo plays the tween afresh.
    virtual void Rewind() {}

    double EasedProgress(double loopTime, bool reversed) const;
    LoopKind Kind() const { return loopKind_; }
    void SetDurationValue(double seconds) { duration_ = seconds < ZeroDuration ? 0 : seconds; }

    friend class Sequence;
    friend class Tweens;

private:
    void Finish(bool runAction);
    void BeginOnce();
    // Back to not played, without setting anything (a sequence loop restarting before this tween).
    void ResetSilently();
    // A tween that takes no time shows its end value the moment it is made; it still completes,
    // running its action, when it is first driven, so the action can be set after it is made.
    void ApplyAtOnce();

    TweenTarget target_;
    double duration_ = 0;
    double delay_ = 0;
    int loops_ = 1;
    LoopKind loopKind_ = LoopKind::Restart;
    Ease ease_ = Ease::OutQuad;
    Curve curve_;
    bool unscaled_ = false;
    std::function<void()> onComplete_;

    double elapsed_ = 0;
    bool begun_ = false;
    bool killed_ = false;
    bool completed_ = false;
};

// A tween of one value of type T through a getter and a setter on its target. Without an explicit
// start value it reads the getter when it begins (after its delay).
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(TweenTarget target, Getter get, Setter set, T end, double duration)
        : Tween(std::move(target), duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

    ValueTween& From(T start) {
        start_ = start;
        hasStart_ = true;
        return *this;
    }
    const T& End() const { return end_; }

protected:
    void Begin() override {
        if (!hasStart_ && get_) {
            start_ = get_();
            hasStart_ = true;
        }
    }
    void Evaluate(double loopTime, int, bool reversed) override {
        const double k = EasedProgress(loopTime, reversed);
        if (!set_) return;
        if (k == 1.0) set_(end_); // exactly the end value, free of rounding
        else set_(start_ + (end_ - start_) * static_cast<float>(k));
    }

private:
    Getter get_;
    Setter set_;
    T start_{};
    T end_;
    bool hasStart_ = false;
};

} // namespace engine
