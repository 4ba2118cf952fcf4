#pragma once
#include <memory>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/ui/UiButton.h"

namespace engine {
class Tween;
}

// The end-of-episode offer: one rewarded video for 2 coins, once. It pulses while on offer, and
// shrinks away once paid. Its button is the first among its children, inactive ones included.
class AdsStories : public engine::Component {
public:
    static constexpr int Reward = 2;
    static constexpr double RetrySeconds = 1.0;
    static constexpr double PulseSeconds = 1.0;
    static constexpr float PulseScale = 0.98f;
    static constexpr double ShrinkSeconds = 0.4;

    void Click();
    // Its button: the first among its children, inactive ones included.
    engine::UiButton* OfferButton() const;
    // Whether the offer has paid (it is on its way out, or gone).
    bool Paid() const { return paid_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Rewarded();
    void Retry();
    engine::Routine EnablingLater();

    engine::Vector3 baseScale_ = engine::Vector3::One();
    std::shared_ptr<engine::Tween> pulse_;
    engine::Handle<engine::UiButton> button_;
    Event<>::Token click_ = 0;
    bool paid_ = false;
};
