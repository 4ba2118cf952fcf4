#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Colour.h"
#include "engine/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

// The tweens one host plays. Each host owns one, so a new host starts with none; with no host, a
// detached runner (reset with the other globals) takes them.
struct TweenRunner {
    std::vector<std::shared_ptr<Tween>> playing;
};

// Makes tweens and plays them in the current host's tween phase. Every tween made here is played
// until it completes or is killed; one placed in a sequence is played by the sequence instead.
class Tweens {
public:
    template <class T>
    static std::shared_ptr<ValueTween<T>> To(TweenTarget target, std::function<T()> get,
                                             std::function<void(const T&)> set, T end, double duration) {
        auto tween = std::make_shared<ValueTween<T>>(std::move(target), std::move(get), std::move(set), end, duration);
        Play(tween);
        return tween;
    }
    template <class T>
    static std::shared_ptr<ValueTween<T>> FromTo(TweenTarget target, T start, T end, double duration,
                                                 std::function<void(const T&)> set) {
        auto tween = std::make_shared<ValueTween<T>>(std::move(target), nullptr, std::move(set), end, duration);
        tween->From(start);
        Play(tween);
        return tween;
    }

    static std::shared_ptr<ValueTween<float>> Float(TweenTarget target, std::function<float()> get,
                                                    std::function<void(const float&)> set, float end, double duration) {
        return To<float>(std::move(target), std::move(get), std::move(set), end, duration);
    }
    static std::shared_ptr<ValueTween<Vector2>> Vector(TweenTarget target, std::function<Vector2()> get,
                                                       std::function<void(const Vector2&)> set, Vector2 end,
                                                       double duration) {
        return To<Vector2>(std::move(target), std::move(get), std::move(set), end, duration);
    }
    static std::shared_ptr<ValueTween<Vector3>> Vector(TweenTarget target, std::function<Vector3()> get,
                                                       std::function<void(const Vector3&)> set, Vector3 end,
                                                       double duration) {
        return To<Vector3>(std::move(target), std::move(get), std::move(set), end, duration);
    }
    static std::shared_ptr<ValueTween<engine::Colour>> Colour(TweenTarget target, std::function<engine::Colour()> get,
                                                              std::function<void(const engine::Colour&)> set,
                                                              engine::Colour end, double duration) {
        return To<engine::Colour>(std::move(target), std::move(get), std::move(set), end, duration);
    }
    // Shakes a vector around its current value by up to `strength`, ending where it began.
    static std::shared_ptr<ValueTween<Vector3>> Shake(TweenTarget target, std::function<Vector3()> get,
                                                      std::function<void(const Vector3&)> set, Vector3 strength,
                                                      double duration);

    static std::shared_ptr<engine::Sequence> Sequence(TweenTarget target = {});

    // Tweens played by the runner (not those inside sequences) whose target is `target`.
    static int Kill(const TweenTarget& target);
    static int Complete(const TweenTarget& target);
    static bool IsTweening(const TweenTarget& target);
    static std::size_t ActiveCount();

    // One step of every tween `runner` plays (the host's tween phase): scaled time for most, unscaled
    // for those that ask for it.
    static void Step(TweenRunner& runner, double scaledSeconds, double unscaledSeconds);

private:
    friend class engine::Sequence;
    static void Play(std::shared_ptr<Tween> tween);
    static void Release(Tween& tween); // a sequence takes the tween over
};

} // namespace engine
