#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {

Sequence::Sequence(TweenTarget target) : Tween(std::move(target), 0) { SetEase(Ease::Linear); }

void Sequence::Place(double at, const std::shared_ptr<Tween>& tween) {
    if (!tween || tween.get() == this) return;
    if (tween->Loops() == Tween::Endless) {
        // An endless tween would hold the timeline open for ever; it plays one loop here.
        Log::Warning("An endless tween placed in a sequence plays a single loop there");
        tween->SetLoops(1);
    }
    Tweens::Release(*tween);
    entries_.push_back({at, tween});
    Extend(at + tween->TotalDuration());
}

void Sequence::Extend(double end) {
    end_ = std::max(end_, end);
    SetDurationValue(end_);
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    lastStart_ = end_;
    Place(end_, tween);
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
    Place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(double at, const std::shared_ptr<Tween>& tween) {
    Place(std::max(0.0, at), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    lastStart_ = end_;
    Extend(end_ + std::max(0.0, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) { return InsertCallback(end_, std::move(action)); }

Sequence& Sequence::InsertCallback(double at, std::function<void()> action) {
    actions_.push_back({std::max(0.0, at), std::move(action)});
    Extend(at);
    return *this;
}

void Sequence::Rewind() {
    played_ = -1;
    loop_ = 0;
    reversed_ = false;
}

void Sequence::Play(double time, bool fireActions) {
    for (auto& entry : entries_) {
        auto& tween = *entry.tween;
        if (tween.IsKilled()) continue;
        const double local = time - entry.start;
        if (local < 0) {
            // Not reached on this pass: it must not set its start value over the tweens before it.
            if (tween.Elapsed() > 0 || tween.IsComplete()) tween.ResetSilently();
            continue;
        }
        tween.GoTo(local);
    }
    if (!fireActions) return;
    // Actions run once each time the timeline passes them going forward.
    const auto actions = actions_; // an action may add to the sequence
    for (const auto& a : actions)
        if (a.at > played_ && a.at <= time && a.action) a.action();
    played_ = time;
}

void Sequence::Evaluate(double loopTime, int loop, bool reversed) {
    if (loop != loop_) {
        // The loop before ends first: a forward one shows its end and runs its remaining actions.
        if (!reversed_) Play(end_, true);
        loop_ = loop;
        played_ = -1;
    }
    reversed_ = reversed;
    Play(reversed ? end_ - loopTime : loopTime, !reversed);
}

} // namespace engine
