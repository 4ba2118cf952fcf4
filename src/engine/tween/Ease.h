#pragma once

namespace engine {

class Curve;

// How a tween's progress (0..1 of one loop) maps onto its value range.
enum class Ease {
    Linear,
    InOutQuad,
    OutQuad,
    OutSine,
    OutBack,   // overshoots the end a little, then settles
    OutBounce, // drops onto the end and bounces off it, lower each time
    Shake,     // a decaying oscillation around the start that ends where it began
    Curve,     // an authored curve set on the tween
};

// The eased value of `t` (0..1). `curve` is read only for Ease::Curve.
double Evaluate(Ease ease, double t, const Curve* curve = nullptr);

} // namespace engine
