/*
 * Serves the volume, log and start event from the SoundListener that the HostPiece gives at each
 * call, so the answers follow a change of host.
 */
#include "engine/audio/SoundOutput.h"

#include <algorithm>

#include "engine/Host.h"

namespace engine {
namespace {

void Clear(SoundListener& listener) {
    listener.volume = 1;
    listener.log.clear();
    listener.started.Clear();
}

HostPiece<SoundListener> listener{&Host::SoundState, Clear};

SoundListener& TheState() { return listener.Get(); }

} // namespace

float SoundOutput::Volume() { return TheState().volume; }
void SoundOutput::SetVolume(float volume) { TheState().volume = std::clamp(volume, 0.0f, 1.0f); }
const std::vector<SoundOutput::Started>& SoundOutput::Log() { return TheState().log; }
void SoundOutput::ClearLog() { TheState().log.clear(); }
Event<const SoundOutput::Started&>& SoundOutput::OnStarted() { return TheState().started; }

void SoundOutput::Record(Started entry) {
    auto& state = TheState();
    state.log.push_back(entry);
    // Handlers get the logged entry itself, so the reference lasts only until the log grows or is
    // cleared.
    state.started.Raise(state.log.back());
}

} // namespace engine
