#include "widgets/OnParticleStopped.h"

#include "engine/Log.h"
#include "engine/Object.h"

// Listens from wake rather than from start: a caller may play and stop the effect in the frame the
// object appears, before any start pass.
void OnParticleStopped::OnWake() {
    auto* fx = GetObject().Get<engine::ParticleFx>();
    if (!fx) {
        engine::Log::Warning(
            engine::Log::Format("OnParticleStopped on {0} has no particle effect", GetObject().Name()));
        return;
    }
    system_ = fx->GetHandle<engine::ParticleFx>();
    stopped_ = fx->Stopped().Connect([self = GetHandle<OnParticleStopped>()] {
        if (auto* hook = self.Get()) hook->OnParticleSystemStopped();
    });
}

void OnParticleStopped::OnDestroyed() { stopped_.Reset(); }

void OnParticleStopped::OnParticleSystemStopped() {
    engine::Log::Info("System has stopped!");
    if (action) {
        auto run = std::move(action);
        action = nullptr; // used up before it runs, so it may set the next one
        run();
    } else {
        m_OnClick.Raise();
    }
}
