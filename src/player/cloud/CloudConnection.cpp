/*
 * Turns the database's connection reports into the shared state and the reconnect events. The
 * counter grows with each GoOnline call and each report of a lost connection, and a report of a
 * connection sets it back to 0.
 */
#include <memory>

#include "common/Service.h"
#include "engine/Log.h"
#include "player/cloud/CloudState.h"
#include "player/cloud/DBProcessor.h"
#include "services/database/Database.h"

// The connection: the state the database reports, the reconnect counter, going offline and online.

using engine::Log;
using services::Database;
using services::ValueEvent;
using namespace cloud;

bool DBProcessor::ConnectionState() { return S().isConnected; }

int DBProcessor::GetReconnectCount() { return S().reconnectCount; }

void DBProcessor::GoOffline() {
    // Focus and pause hooks can fire before start-up has chosen the user.
    auto db = DatabaseOrLog("GoOffline");
    if (!db) return;
    db->GoOffline();
    // Listeners get the count as it stands; going offline does not raise it.
    OnReconnectFailed.Raise(S().reconnectCount);
}

void DBProcessor::GoOnline() {
    auto& s = S();
    ++s.reconnectCount;
    Log::Info("DBProcessor go online");
    if (auto db = Service<Database>::Get()) db->GoOnline();
}

void DBProcessor::HandleConnectedChanged(const ValueEvent& e) {
    if (e.Failed()) {
        Log::Error(e.error);
        return;
    }
    const auto value = e.snapshot.Value();
    if (!value.is_boolean()) {
        Log::Error("The connection state is not a bool: " + e.snapshot.json);
        return;
    }
    auto& s = S();
    const bool connected = value.get<bool>();
    // Stored before the events go out, so a listener that asks ConnectionState() gets the new
    // state.
    s.isConnected = connected;
    OnUserConnectionChange.Raise(connected);
    Log::Info(Log::Format("Connection status changed : {0}", connected));
    if (connected) {
        s.reconnectCount = 0;
        OnReconnectSucceded.Raise();
    } else {
        ++s.reconnectCount;
        OnReconnectFailed.Raise(s.reconnectCount);
        // Once the limit is reached, each further lost-connection report raises this again until a
        // connection resets the counter.
        if (s.reconnectCount >= RECONNECT_COUNT_MAX) OnReconnectLimit.Raise();
    }
}
