#include "engine/audio/SoundOutput.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
    float volume = 1;
    std::vector<SoundOutput::Started> log;
    Event<const SoundOutput::Started&> started;
};

State& TheState() {
    static State state;
    return state;
}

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

void SoundOutput::Reset() {
    auto& state = TheState();
    state.volume = 1;
    state.log.clear();
    state.started.Clear();
}

} // namespace engine
