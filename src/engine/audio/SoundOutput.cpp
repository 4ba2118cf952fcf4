#include "engine/audio/SoundOutput.h"

#include <algorithm>

#include "common/Global.h"
#include "engine/Host.h"

namespace engine {
namespace {

void Clear(SoundListener& listener) {
    listener.volume = 1;
    listener.log.clear();
    listener.started.Clear();
}

SoundListener detached;
SoundListener& TheState() {
    if (auto* host = Host::TryCurrent()) return host->SoundState();
    return detached;
}

const common::OnReset resetSound{[] {
    Clear(detached);
    Clear(TheState());
}};

} // namespace

float SoundOutput::Volume() { return TheState().volume; }
void SoundOutput::SetVolume(float volume) { TheState().volume = std::clamp(volume, 0.0f, 1.0f); }
const std::vector<SoundOutput::Started>& SoundOutput::Log() { return TheState().log; }
void SoundOutput::ClearLog() { TheState().log.clear(); }
Event<const SoundOutput::Started&>& SoundOutput::OnStarted() { return TheState().started; }

void SoundOutput::Record(Started entry) {
    auto& state = TheState();
    state.log.push_back(entry);
    state.started.Raise(state.log.back());
}

} // namespace engine
