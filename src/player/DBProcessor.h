#pragma once

#include "player/DateTimeExtension.h"

#include <atomic>
#include <memory>

#include "common/Event.h"
#include <cstdint>
#include <functional>
#include <string>

class PlayerData;

// Stand-in for the cloud record service, holding only what the records need: the whole-record
// save. The real service replaces this file; its callers do not change.
class DBProcessor {
public:
    // Saves the whole record: logs "Update player Data", serialises the record recordSource
    // gives (nothing is written when there is none) and hands the text to the save sink.
    static void SetPlayerData();

    // Where saved texts go (the database write in the real service). Empty: dropped.
    static void SetSaveSink(std::function<void(const std::string&)> sink);

    // Records written since the last ResetStandIn.
    static int SaveCount();

    // The record in use; wired to the player's record by its owner.
    static inline std::function<PlayerData*()> recordSource;

    // The record read or created last; the player adopts it.
    static inline std::shared_ptr<PlayerData> LoadedPlayerData;

    // Connection: the client is taken offline when the app gains focus; the reconnect routine
    // hears of it through OnReconnectFailed and brings it back.
    static inline Event<int> OnReconnectFailed;
    static int GetReconnectCount();
    static void GoOffline();
    // Detaches the record's value listeners (none are attached by this stand-in).
    static void UnsubscribeFromEvents();

    static std::atomic<std::int64_t>& ServerTimeOffset() { return DateTimeExtension::ServerTimeOffset(); }

    // No source, no sink, no loaded record, count 0, no handlers.
    static void ResetStandIn();
};
