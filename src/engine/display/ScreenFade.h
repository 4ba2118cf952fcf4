#pragma once
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/display/ColourTexture.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tween;

// A texture drawn over the whole screen at an alpha of its own: 0 leaves the screen clear, 1 covers
// it. Fades move the alpha to a target on scaled time and then run their completion action once.
//
// Fades do not cancel one another: each runs to its own end and runs its own action, so a flow
// waiting for one is never left hanging; the last one to set the alpha in a frame wins. StopFades
// is the deliberate way to drop running fades (their actions then do not run).
class ScreenFade : public Component {
public:
    const std::shared_ptr<const ColourTexture>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const ColourTexture> texture) { texture_ = std::move(texture); }

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool IsCovering() const { return alpha_ > 0; }

    // Moves the alpha to `target` over `seconds`. A duration of about 0 sets it and runs the action
    // at once, before returning (and returns null); otherwise the running fade is returned.
    std::shared_ptr<Tween> FadeTo(float target, double seconds, std::function<void()> onDone = {},
                                  Ease ease = Ease::Linear);
    bool IsFading() const;
    int StopFades();

private:
    std::shared_ptr<const ColourTexture> texture_ = ColourTexture::Solid(Colour{0, 0, 0, 1}, 32, 32);
    float alpha_ = 0;
};

} // namespace engine
