/*
 * Holds the playing tweens in a runner's list and drives them one Step at a time. New tweens enter
 * through Play and leave through Release or once they are inactive. Kill, Complete and Step work
 * through the tweens first and sweep the inactive ones out of the list afterwards.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/Host.h"

namespace engine {
namespace {

HostPiece<TweenRunner> runner{&Host::TweenState, [](TweenRunner& r) { r.playing.clear(); }};

TweenRunner& State() { return runner.Get(); }

} // namespace

void Tweens::Play(std::shared_ptr<Tween> tween) {
    // A tween with no duration or delay sets its value here, before the caller can chain setters
    // on it; it still joins the list so that a later step completes it.
    tween->ApplyAtOnce();
    State().playing.push_back(std::move(tween));
}

void Tweens::Release(Tween& tween) {
    std::erase_if(State().playing, [&](const std::shared_ptr<Tween>& t) { return t.get() == &tween; });
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Shake(TweenTarget target, std::function<Vector3()> get,
                                                   std::function<void(const Vector3&)> set, Vector3 strength,
                                                   double duration) {
    // Tweens an offset from nothing towards `strength` along the shake ease, added to the value read
    // when the shake begins; the ease returns the offset to nothing at the end.
    auto base = std::make_shared<Vector3>();
    // Both lambdas share base: the getter, called from Begin, stores the current value and reports
    // a zero offset as the start, and the setter adds each offset to the stored value.
    auto tween = std::make_shared<ValueTween<Vector3>>(
        std::move(target),
        [get, base] {
            *base = get ? get() : Vector3{};
            return Vector3{};
        },
        [set, base](const Vector3& offset) {
            if (set) set(*base + offset);
        },
        strength, duration);
    // Has to precede Play, which evaluates a zero-length tween at once with whatever ease is set.
    tween->SetEase(Ease::Shake);
    Play(tween);
    return tween;
}

std::shared_ptr<engine::Sequence> Tweens::Sequence(TweenTarget target) {
    auto sequence = std::make_shared<engine::Sequence>(std::move(target));
    Play(sequence);
    return sequence;
}

int Tweens::Kill(const TweenTarget& target) {
    if (State().playing.empty()) return 0;
    int count = 0;
    // SameAs is false for an unset target, so passing one kills nothing.
    for (const auto& tween : std::vector(State().playing))
        if (tween->IsActive() && tween->Target().SameAs(target)) {
            tween->Kill();
            ++count;
        }
    std::erase_if(State().playing, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
    return count;
}

int Tweens::Complete(const TweenTarget& target) {
    if (State().playing.empty()) return 0;
    int count = 0;
    // Walks a copy because a completion action may play or release tweens and so change the list.
    // IsActive is asked per tween, since an earlier action may have ended a later one.
    for (const auto& tween : std::vector(State().playing))
        if (tween->IsActive() && tween->Target().SameAs(target)) {
            tween->Complete();
            ++count;
        }
    std::erase_if(State().playing, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
    return count;
}

bool Tweens::IsTweening(const TweenTarget& target) {
    return std::any_of(State().playing.begin(), State().playing.end(),
                       [&](const std::shared_ptr<Tween>& t) { return t->IsActive() && t->Target().SameAs(target); });
}

std::size_t Tweens::ActiveCount() {
    return static_cast<std::size_t>(std::count_if(State().playing.begin(), State().playing.end(),
                                                  [](const std::shared_ptr<Tween>& t) { return t->IsActive(); }));
}

void Tweens::Step(TweenRunner& runner, double scaledSeconds, double unscaledSeconds) {
    // Tweens made during this step start with the next one.
    const auto batch = runner.playing;
    for (const auto& tween : batch) tween->Advance(tween->UsesUnscaledTime() ? unscaledSeconds : scaledSeconds);
    // Activity is asked again here, because an action run later in the batch can end a tween that
    // was already stepped.
    std::erase_if(runner.playing, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

} // namespace engine
