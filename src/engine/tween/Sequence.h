#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and actions placed on one timeline. Append puts a tween after everything so far, Join starts
// it together with the last appended one, AppendCallback runs an action at the current end. The
// sequence owns the tweens placed in it (they leave the runner); it plays them, loops and completes as
// one tween. A tween inside whose target is gone is dropped while the rest plays on.
class Sequence final : public Tween {
public:
    explicit Sequence(TweenTarget target = {});

    Sequence& Append(const std::shared_ptr<Tween>& tween);
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    Sequence& Insert(double at, const std::shared_ptr<Tween>& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& InsertCallback(double at, std::function<void()> action);

    std::size_t Size() const { return entries_.size(); }

protected:
    void Evaluate(double loopTime, int loop, bool reversed) override;
    void Rewind() override;

private:
    struct Entry {
        double start;
        std::shared_ptr<Tween> tween;
    };
    struct Action {
        double at;
        std::function<void()> action;
    };

    void Place(double at, const std::shared_ptr<Tween>& tween);
    void Extend(double end);
    void Play(double time, bool fireActions);

    std::vector<Entry> entries_;
    std::vector<Action> actions_;
    double end_ = 0;       // where Append places the next tween
    double lastStart_ = 0; // where Join places the next tween
    double played_ = -1;   // timeline position whose actions have run in this loop
    int loop_ = 0;
    bool reversed_ = false;
};

} // namespace engine
