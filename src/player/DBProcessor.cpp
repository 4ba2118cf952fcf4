#include "player/DBProcessor.h"

#include "common/LogSink.h"
#include "player/PlayerData.h"

namespace {

struct SaveState {
    std::function<void(const std::string&)> sink;
    int count = 0;
};

SaveState& State() {
    static SaveState state;
    return state;
}

} // namespace

void DBProcessor::SetPlayerData() {
    common::LogInfo("Update player Data");
    PlayerData* record = recordSource ? recordSource() : nullptr;
    if (record == nullptr) return;
    std::string text = record->Serialize();
    ++State().count;
    if (State().sink) State().sink(text);
}

void DBProcessor::SetSaveSink(std::function<void(const std::string&)> sink) { State().sink = std::move(sink); }

int DBProcessor::SaveCount() { return State().count; }

void DBProcessor::ResetStandIn() {
    recordSource = nullptr;
    State() = SaveState{};
}
