#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/tween/Curve.h"

namespace engine {
namespace {

double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

} // namespace

double Evaluate(Ease ease, double t, const Curve* curve) {
    // The ends are exact, so a finished tween lands on its end value without rounding.
    if (ease != Ease::Shake && ease != Ease::Curve) {
        if (t >= 1) return 1;
        if (t <= 0) return 0;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InOutQuad:
        return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::OutSine:
        return std::sin(t * std::numbers::pi / 2);
    case Ease::OutBack: {
        constexpr double c1 = 1.70158, c3 = c1 + 1;
        return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    }
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::Shake: {
        // Ten swings that shrink to nothing: the value returns exactly to where it started.
        constexpr double swings = 10;
        if (t >= 1) return 0;
        return std::sin(t * swings * 2 * std::numbers::pi) * (1 - t);
    }
    case Ease::Curve:
        return curve ? curve->Evaluate(static_cast<float>(t)) : t;
    }
    return t;
}

} // namespace engine
