/*
 * Serialises the current player record and passes the text to a replaceable sink, counting each
 * save. The sink and counters live in one function-local state, while the record source and
 * reconnect event are static members.
 */
#include "player/DBProcessor.h"

#include "common/LogSink.h"
#include "player/PlayerData.h"

namespace {

struct SaveState {
    std::function<void(const std::string&)> sink;
    int count = 0;
    int reconnectCount = 0;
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
    // Counted before the sink runs and even without one, so a sink reading SaveCount sees its own
    // save included.
    ++State().count;
    if (State().sink) State().sink(text);
}

void DBProcessor::SetSaveSink(std::function<void(const std::string&)> sink) { State().sink = std::move(sink); }

int DBProcessor::SaveCount() { return State().count; }

int DBProcessor::GetReconnectCount() { return State().reconnectCount; }

void DBProcessor::GoOffline() { OnReconnectFailed.Raise(State().reconnectCount); }

void DBProcessor::UnsubscribeFromEvents() {}

void DBProcessor::ResetStandIn() {
    recordSource = nullptr;
    LoadedPlayerData.reset();
    OnReconnectFailed.Clear();
    // A fresh state drops the sink and zeroes both counters at once.
    State() = SaveState{};
}
