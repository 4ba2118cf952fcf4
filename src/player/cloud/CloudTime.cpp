/*
 * Server time reaches the rest of the game as one shared offset, device minus server, held behind
 * ServerTimeOffset(). It is set by a direct measurement from a server timestamp, by a one-off read
 * of the database's own offset value, or by a listener event that also passes the new offset to
 * the record in play. The timed reward check makes its own measurement first, so it refreshes the
 * shared offset as a side effect, then reads, compares and rewrites a date stored under the user's
 * record.
 */
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "common/DateTime.h"
#include "common/DateTimeExtension.h"
#include "common/DeviceClock.h"
#include "common/Json.h"
#include "common/Service.h"
#include "engine/Log.h"
#include "player/cloud/CloudState.h"
#include "player/cloud/DBProcessor.h"
#include "player/cloud/DataTimeInternet.h"
#include "player/records/PlayerData.h"
#include "services/database/Database.h"

// Time: the server-time offset the synced clock adds, measured from a server timestamp, and the
// timed reward checked against the server's clock.

using engine::Log;
using engine::Task;
using engine::TaskSource;
using services::Database;
using services::Snapshot;
using services::ValueEvent;
using namespace cloud;

ServerClock cloud::MeasureServerClock(std::int64_t serverMilliseconds) {
    ServerClock clock{DBProcessor::UnixTimeStampToDateTime(serverMilliseconds), 0};
    const auto device = common::DeviceClock::Now();
    // Positive when the device runs ahead: device 12:00:05 against server 12:00:00 gives 5000.
    clock.offset = device.MillisecondsSince(clock.server);
    DBProcessor::ServerTimeOffset().store(clock.offset);
    Log::Info(Log::Format("Client Time {0} Date time {1} Offset {2}", device.ToIsoString(), clock.server.ToIsoString(),
                          clock.offset));
    return clock;
}

// Returns at once; the offset changes later, on a worker. A failed read, a missing value or a
// non-number leaves the previous offset in place.
void DBProcessor::GetTimeOffset() {
    auto db = Service<Database>::Get();
    if (!db) return;
    db->Read(Database::ServerTimeOffsetPath).Then(Workers(), [](const Task<Snapshot>& read) {
        if (!read.IsCompleted() || !read.Result().exists) return;
        const auto value = read.Result().Value();
        if (!value.is_number()) return;
        // Negated to get the device-minus-server sign that MeasureServerClock stores: a value of
        // -5000 becomes 5000.
        ServerTimeOffset().store(-value.get<std::int64_t>());
        Log::Info(Log::Format("TIME OFFSET RESULT : {0} {1}", read.Result().json, ServerTimeOffset().load()));
        Log::Info(Log::Format("TIME OFFSET SYNCED TIME : {0}", DataTimeInternet::GetNetworkDateTime().ToIsoString()));
    });
}

void DBProcessor::OnTimeOffsetValueChanged(const ValueEvent& e) {
    if (e.Failed()) {
        Log::Error(e.error);
        return;
    }
    const auto value = e.snapshot.Value();
    if (!value.is_number()) return;
    const std::int64_t offset = value.get<std::int64_t>() - ServerTimeOffset().load();
    ServerTimeOffset().store(offset);
    // The record in play is main-thread state, so this handler has to run there. With no record,
    // only the shared offset changes.
    if (const auto record = RecordInPlay()) record->SynchronizeTimers(offset);
    Log::Info("TIME OFFSET VALUE CHANGED" + e.snapshot.json);
}

// True means the reward is due, false that it is not, and an error that the date could not be
// read. The returned task is usually still pending, and completes from a worker once decide has
// run.
Task<bool> DBProcessor::SyncDate(const std::string& spinPath, std::chrono::milliseconds wait) {
    auto db = DatabaseOrLog("SyncDate");
    if (!db) return Task<bool>::FromError("No user id or no database");
    const std::string root = RecordPath(GetUserID());
    auto source = std::make_shared<TaskSource<bool>>();
    // Held as a pointer because the lambdas below capture by value: capturing a reference that way
    // would copy the executor itself.
    engine::Executor* workers = &Workers();
    // Fallback when no server stamp can be read: the device's time with offset 0. It is shared so
    // that the stamp continuation can replace it and decide, which holds its own copy of the
    // pointer, sees the new value.
    auto clock = std::make_shared<ServerClock>(ServerClock{common::DeviceClock::Now(), 0});

    auto stampWrite = db->Write(root + "/timeStamp", Database::ServerTimestamp());
    auto stampRead = db->Read(root + "/timeStamp");
    auto spinRead = db->Read(root + "/" + spinPath);

    // The check waits for the server time, so it compares with the measured time, not the device's.
    auto decide = [db, root, spinPath, wait, source, clock, workers](const Task<Snapshot>& read) {
        // Each path through here completes source exactly once; a new branch must do the same, or
        // the caller waits forever.
        if (!read.IsCompleted()) {
            source->SetError(read.Error().message, read.Error().code);
            return;
        }
        const Snapshot& snap = read.Result();
        const auto value = snap.Value();
        const std::string text = value.is_string() ? value.get<std::string>() : std::string();
        const bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
        if (snap.exists && value.is_string() && !blank) {
            Log::Info(text);
            Log::Info("GetSpinData SnapShot found");
            const auto parsed = common::DateTime::ParseIso(text);
            if (!parsed) {
                // Not a date this check wrote: no reward rather than a reward for every read.
                Log::Error("The stored date at " + spinPath + " is not a date text; no reward");
                source->SetResult(false);
                return;
            }
            Log::Info(Log::Format("{0} dt : {1}", spinPath, parsed->ToIsoString()));
            // Equality passes: with offset 0, a stored 16:00:00 is refused at 15:59:59 and
            // accepted at 16:00:00.
            if (parsed->AddMilliseconds(clock->offset) <= clock->server) {
                Log::Info("Time check success return true");
                // The next date counts from this check's server time, not from the old stored
                // date: with a wait of four hours, a check passing at 12:00 stores 16:00. The
                // result does not wait for this write, whose refusal is only logged.
                LogIfRefused(db->Write(root + "/" + spinPath,
                                       common::Json(clock->server.AddMilliseconds(wait.count()).ToIsoString())),
                             root + "/" + spinPath, *workers);
                source->SetResult(true);
            } else {
                Log::Info("Time check failed return false");
                source->SetResult(false);
            }
            return;
        }
        // The stored value is left untouched, so later checks refuse too until something else
        // replaces it.
        if (snap.exists && !value.is_string()) {
            Log::Error("The stored value at " + spinPath + " is not a date text; no reward");
            source->SetResult(false);
            return;
        }
        // Reached when nothing is stored, and also when the stored text is empty or only
        // whitespace.
        Log::Error("GetSpinData SnapShot not found");
        LogIfRefused(db->Write(root + "/" + spinPath, common::Json(clock->server.ToIsoString())), root + "/" + spinPath,
                     *workers);
        source->SetResult(true);
    };

    // The write's outcome is ignored on purpose of the fallback: a refused stamp still leads to
    // the read and to a decision.
    stampWrite.Then(*workers, [=](const Task<void>&) {
        stampRead.Then(*workers, [=](const Task<Snapshot>& read) {
            const auto value = read.IsCompleted() && read.Result().exists ? read.Result().Value() : common::Json();
            // Must come before decide is attached, since decide may run as soon as it is and reads
            // the clock.
            if (value.is_number_integer()) *clock = MeasureServerClock(value.get<std::int64_t>());
            spinRead.Then(*workers, decide);
        });
    });
    return source->GetTask();
}

common::DateTime DBProcessor::UnixTimeStampToDateTime(std::int64_t milliseconds) {
    return DateTimeExtension::UnixTimeStampToDateTime(common::DateTime(), milliseconds);
}
