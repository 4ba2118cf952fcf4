#pragma once
#include <functional>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/display/ParticleFx.h"

// Continues a flow when the particle effect on its object stops. A caller sets `action` and plays
// the effect; when the effect stops the action runs once and is used up, so a later stop (the effect
// played again by something else) cannot continue the same flow a second time. Without an action
// the stop raises m_OnClick instead.
class OnParticleStopped : public engine::Component {
public:
    std::function<void()> action;
    Event<> m_OnClick;

    engine::ParticleFx* System() const { return system_.Get(); }

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    void OnParticleSystemStopped();

    engine::Handle<engine::ParticleFx> system_;
    Subscription stopped_;
};
