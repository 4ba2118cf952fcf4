#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/JsonValue.h"

#include "engine/Executor.h"
#include "engine/Task.h"

namespace services {

using Json = common::Json;

// Error codes carried by a faulted database task (TaskError::code).
enum class DatabaseError {
    None = 0,
    InvalidKey = 1,   // a path segment or member name holds . # $ [ ] / or is empty
    InvalidJson = 2,  // the raw text is not JSON
    Storage = 3,      // the durable store refused or failed the write
    Offline = 4,      // an operation that needs the server was asked while offline
    ReadOnlyPath = 5, // ".info/..." is reported by the client, never written
    Failed = 6,       // a scripted failure (fakes) or any other refusal
};

// The value at a path as one read or one listener delivery saw it.
struct Snapshot {
    std::string path;    // normalised: no leading, trailing or doubled slashes
    bool exists = false; // false: nothing stored there (Json() reads "null")
    std::string json = "null";

    std::string Key() const; // the last path segment ("" at the root)
    Json Value() const { return exists ? Json::parse(json) : Json(); }
};

// What a value listener receives: the value, or the error that ended the listening.
struct ValueEvent {
    Snapshot snapshot;
    std::string error; // non-empty: the listener was cancelled with this message and fires no more
    bool Failed() const { return !error.empty(); }
};

using ListenerId = std::uint64_t;
using ValueCallback = std::function<void(const ValueEvent&)>;
// Decides a conditional update from the value now stored: the new value to write (null removes),
// or nothing to leave it as it is. Runs while the database is locked: it must not call the database.
using UpdateDecision = std::function<std::optional<Json>(const Snapshot& current)>;

// A realtime JSON database: one tree addressed by slash paths ("users/42/coins"). Every operation
// answers with a task; value listeners are delivered on the executor they name, by default the
// host's main-thread queue. Two client-reported paths can be read and listened to:
// ".info/connected" (bool) and ".info/serverTimeOffset" (server minus device time, ms).
class Database {
public:
    static constexpr const char* ConnectedPath = ".info/connected";
    static constexpr const char* ServerTimeOffsetPath = ".info/serverTimeOffset";

    virtual ~Database() = default;

    // One-shot read of the value at path.
    virtual engine::Task<Snapshot> Read(std::string_view path) = 0;
    // Replaces the value at path by raw JSON text; "null" removes it. Nested nulls are absences, and
    // ServerTimestamp() placeholders anywhere in the value become the server's time.
    virtual engine::Task<void> WriteJson(std::string_view path, std::string_view json) = 0;
    virtual engine::Task<void> Remove(std::string_view path) = 0;
    // Sets several children at once, all or nothing; member names may be relative paths ("a/b").
    virtual engine::Task<void> Update(std::string_view path, const Json& children) = 0;
    // Atomic conditional update: `decide` sees the stored value and no other write can come between
    // its look and the write it asks for. Completes with true when it wrote, false when it declined.
    // Needs the server: offline it faults with DatabaseError::Offline.
    virtual engine::Task<bool> UpdateIf(std::string_view path, UpdateDecision decide) = 0;

    // Fires once with the value at attach, then on every change at or below path.
    // `executor` null: the current host's main-thread queue.
    virtual ListenerId Listen(std::string_view path, ValueCallback callback, engine::Executor* executor = nullptr) = 0;
    virtual void Unlisten(ListenerId id) = 0;

    // Offline, writes apply to the local view at once (listeners see them) and reach the server in
    // order when the client goes online again; their tasks complete then.
    virtual void GoOffline() = 0;
    virtual void GoOnline() = 0;
    virtual bool IsOnline() const = 0;
    // Whether writes waiting for the server survive a restart of the app. Accepted at any time.
    virtual void SetPersistenceEnabled(bool enabled) = 0;

    // WriteJson with a value instead of text: a database of this machine applies it as it is, with no
    // text in between. Texts that are not UTF-8 are written with U+FFFD in their place.
    virtual engine::Task<void> Write(std::string_view path, Json value);

    // Convenience forms of the raw operations above.
    // Writes `replacement` only when the stored value equals `expected` (null: nothing stored).
    engine::Task<bool> CompareAndSet(std::string_view path, const Json& expected, const Json& replacement);

    // The placeholder replaced by the server's time (ms since 1970) when it is written. Its member
    // name starts with a dot, which no stored key may hold, so it cannot clash with data.
    static Json ServerTimestamp() { return Json{{".server", "timestamp"}}; }
};

} // namespace services
