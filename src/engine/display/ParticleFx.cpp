/*
 * Counts play time frame by frame and ends a run through Finish, the one place that clears the
 * playing flag and raises the stop event.
 */
#include "engine/display/ParticleFx.h"

#include "engine/Host.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-9;
}

void ParticleFx::Play() {
    playing_ = true;
    elapsed_ = 0;
    auto* host = Host::TryCurrent();
    playFrame_ = host ? host->FrameCount() : 0;
}

void ParticleFx::Stop() {
    if (playing_) Finish();
}

void ParticleFx::OnStart() {
    if (playOnStart) Play();
}

void ParticleFx::OnUpdate() {
    if (!playing_) return;
    const Host& host = Host::Current();
    if (host.FrameCount() == playFrame_) return; // started during this frame
    elapsed_ += host.DeltaTime();
    if (!looping && elapsed_ + kTimeEpsilon >= duration) Finish();
}

void ParticleFx::Finish() {
    // Cleared before the event goes out, so a listener that calls Play keeps its new run.
    playing_ = false;
    stopped_.Raise();
}

} // namespace engine
