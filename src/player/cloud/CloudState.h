#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "engine/Task.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/PlayerData.h"
#include "player/records/PurchasedItems.h"
#include "services/database/Database.h"

// What the roles of the cloud record service (identity, loading, saving, listeners, connection,
// time) share. Not for the rest of the game: its face is DBProcessor.
namespace cloud {

// One attached record listener. `live` is cleared on detach: a delivery already queued on the main
// thread when the listener is detached must not reach the record either.
struct Attached {
    std::weak_ptr<services::Database> db;
    services::ListenerId id = 0;
    std::shared_ptr<std::atomic<bool>> live;
    std::shared_ptr<engine::Executor> delivery; // posted through while attached
};

struct State {
    // Guards the user id and the listener list: the creation chain reads the one and adds to the
    // other from a worker. Everything else is touched on the main thread only.
    std::mutex mutex;
    std::string userID = DBProcessor::PlaceholderUserID;
    bool hasUser = false;
    bool isReady = false;
    std::vector<Attached> listeners;

    int reconnectCount = 0;
    bool isConnected = true;
    std::uint64_t loadGeneration = 0; // a load overtaken by a later one drops its result
    DBProcessor::LoadOutcome last = DBProcessor::LoadOutcome::None;
    engine::Task<void> creation = engine::Task<void>::FromResult();

    // The record saves write, as its owner handed it over; weak, so a record let go is not saved.
    std::weak_ptr<PlayerData> recordInPlay;

    // Whole-record writes made here; listener deliveries posted before the latest are older than
    // the record in play. Read on whichever thread the database posts from.
    std::atomic<std::uint64_t> recordWrites{0};
    // Saves in the order they were made, and the latest whose outcome is known.
    std::uint64_t saveCount = 0, settledSave = 0;
    std::string saveProblem;
    engine::Task<void> lastSave = engine::Task<void>::FromResult();
    // Say-line saves waiting for the end of the frame: the stories they touched (by key), or the
    // whole stories part for a line whose story the record does not hold.
    std::vector<std::string> pendingStories;
    bool pendingAllStories = false;
    engine::Executor* flushPostedTo = nullptr; // the main queue the flush waits in, if any
    // Each story node as the say lines last wrote it, with that write, for one record and
    // database: a line that moved nothing but save points writes only those leaves. Forgotten
    // whenever something else may have written or read the node (a whole-record save, a load,
    // another user).
    struct WrittenStory {
        PurchasedItems node;
        engine::Task<void> write;
    };
    std::map<std::string, WrittenStory, std::less<>> writtenStories;
    const PlayerData* writtenRecord = nullptr;
    std::weak_ptr<services::Database> writtenDatabase; // weak: a later database at the same address is another
    void ForgetWrittenStories() { writtenStories.clear(); }
    // The current user's stored record is of a newer version than this game's: nothing may
    // overwrite it.
    bool newerRecord = false;

    void Reset();
};

State& S();

std::string RecordPath(const std::string& uid);
bool IsCurrentUser(const std::string& uid);
engine::Executor& MainThread();
engine::Executor& Workers();
// The record in play, or null when its owner has none (or let it go).
std::shared_ptr<PlayerData> RecordInPlay();

// The value a snapshot holds as plain text: a JSON string without its quotes, anything else as JSON.
std::string ValueText(const services::Snapshot& snap);
std::string FailureText(const engine::Task<void>& written);
// Logs a write to path that the database refuses.
void LogIfRefused(const engine::Task<void>& written, std::string path, engine::Executor& workers);
// Nothing in play takes a balance below 0, so a negative one was written elsewhere (by hand, an
// older build, another client). It is kept, as the record says, but not passed over in silence.
void WarnIfNegative(const char* member, int value);

// Listeners (CloudListeners.cpp). Attaches a record listener at "users/" + uid + suffix, unless the
// user has changed meanwhile (the creation chain attaches from a worker, after the main thread may
// have moved on).
void AttachListener(const std::shared_ptr<services::Database>& db, engine::Executor& mainThread, const std::string& uid,
                    const std::string& suffix, std::function<void(const services::ValueEvent&)> handler);
void DetachAllLocked();
// The "NextWatchAd" listener's handler for uid.
std::function<void(const services::ValueEvent&)> NextWatchAdHandler(const std::string& uid);

// Saving (CloudSave.cpp): a whole-record or partial save, logged when made and once stored, whose
// refusal is logged and whose outcome is settled as the latest save's.
engine::Task<void> Save(services::Database& db, const std::string& path, common::Json value, bool whole,
                        std::string point);

// Time (CloudTime.cpp). The server's clock read from a server timestamp (milliseconds since 1970):
// the server time as a device-local date, the offset (device minus server) stored for the synced
// clock, both logged.
struct ServerClock {
    common::DateTime server;
    std::int64_t offset = 0;
};
ServerClock MeasureServerClock(std::int64_t serverMilliseconds);

} // namespace cloud
