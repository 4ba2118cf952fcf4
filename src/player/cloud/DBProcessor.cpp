/*
 * Holds the cloud service's one State object and settles which user the service works for.
 * SetUserID is the way in: under the state's mutex it stores the id and drops what belonged to
 * another user, then it starts the connection listener if a database is there. DatabaseOrLog gives
 * callers the database only once a user is set. LogOut and Delete both return to the device's id
 * and start GetPlayer from there. The small functions in the cloud namespace supply paths,
 * executors and log text to the rest.
 */
#include "player/cloud/DBProcessor.h"

#include <mutex>
#include <string>
#include <utility>

#include "common/Global.h"
#include "common/Service.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "player/cloud/CloudState.h"
#include "services/auth/Auth.h"
#include "services/database/Database.h"
#include "services/device/Device.h"

// The service's shared state and who it serves: the user id, the record in play, the reset.

using engine::Log;
using engine::Task;
using services::Database;
using services::Snapshot;
using services::ValueEvent;

namespace cloud {

// Built by the first call, and only once even when several threads make that call together.
State& S() {
    static State* state = [] {
        Log::Info("Static constructor");
        return new State; // lives for the process: worker continuations may still look at it at exit
    }();
    return *state;
}

std::string RecordPath(const std::string& uid) { return "users/" + uid; }

namespace {
// Takes the mutex itself, whereas DetachAllLocked is called below with it already held. The id is
// returned as a copy, so it stays valid after the lock is released.
std::string CurrentUidLocked() {
    std::lock_guard lock(S().mutex);
    return S().userID;
}
} // namespace

bool IsCurrentUser(const std::string& uid) { return CurrentUidLocked() == uid; }

// Both executors are looked up on each call, not cached, so they follow whichever host is current.
engine::Executor& MainThread() { return engine::Host::Current().MainQueue(); }
engine::Executor& Workers() { return engine::Host::Current().Workers(); }

// Null once the owner has let the record go. Keep the returned pointer while using the record,
// since it is what holds the record alive.
std::shared_ptr<PlayerData> RecordInPlay() { return S().recordInPlay.lock(); }

// A stored string comes back as its bare characters, other values as the snapshot's json. A
// missing value and a stored empty string both give empty text.
std::string ValueText(const Snapshot& snap) {
    if (!snap.exists) return {};
    const auto value = snap.Value();
    return value.is_string() ? value.get<std::string>() : snap.json;
}

std::string FailureText(const Task<void>& written) {
    return written.IsCancelled() ? std::string("the write was cancelled") : written.Error().message;
}

// The path is taken by value and moved into the continuation, because the write may end long after
// the caller has returned.
void LogIfRefused(const Task<void>& written, std::string path, engine::Executor& workers) {
    written.Then(workers, [path = std::move(path)](const Task<void>& t) {
        if (!t.IsCompleted()) Log::Error("The write to " + path + " was refused: " + FailureText(t));
    });
}

void WarnIfNegative(const char* member, int value) {
    if (value < 0) Log::Warning(Log::Format("A negative {0} balance was read from the store: {1}", member, value));
}

void State::Reset() {
    std::lock_guard lock(mutex);
    userID = DBProcessor::PlaceholderUserID;
    hasUser = false;
    isReady = false;
    DetachAllLocked(); // a database that outlives the reset must not post through a freed executor
    reconnectCount = 0;
    isConnected = true;
    // Counted up where the other counters go to zero, so a number taken before the reset does not
    // match afterwards.
    ++loadGeneration;
    last = DBProcessor::LoadOutcome::None;
    // An already completed task, so waiting for a creation that never started ends at once.
    creation = engine::Task<void>::FromResult();
    recordInPlay.reset();
    recordWrites = 0;
    newerRecord = false;
    saveCount = settledSave = 0;
    saveProblem.clear();
    lastSave = engine::Task<void>::FromResult();
    pendingStories.clear();
    pendingAllStories = false;
    flushPostedTo = nullptr;
    ForgetWrittenStories();
}

} // namespace cloud

using namespace cloud;

// ---- identity ----

bool DBProcessor::SetUserID(const std::string& id) {
    auto& s = S();
    if (id.empty()) {
        Log::Error("An empty user id was refused; the user id stays " + GetUserID());
        return false;
    }
    Log::Info("Set user id to " + id);
    {
        std::lock_guard lock(s.mutex);
        // The listeners watch the previous user's record: left attached, that user's coins and
        // energy would be written into the record in play.
        if (s.hasUser && s.userID != id) {
            DetachAllLocked();
            // Say lines of the previous user's record are not the new user's to write.
            s.pendingStories.clear();
            s.pendingAllStories = false;
            s.ForgetWrittenStories();
            s.newerRecord = false;
        }
        s.userID = id;
        s.hasUser = true;
    }
    // Stays false while no database is running, so a later SetUserID tries again; once true, the
    // connection is not listened to twice.
    if (!s.isReady) {
        if (auto db = Service<Database>::Get()) {
            db->Listen(
                Database::ConnectedPath, [](const ValueEvent& e) { HandleConnectedChanged(e); }, &MainThread());
            s.isReady = true;
        }
    }
    return true;
}

const std::string& DBProcessor::GetUserID() { return S().userID; }

bool DBProcessor::HasUserID() { return S().hasUser; }

// The user is checked before the service is looked up. Null means the reason is already logged,
// and the caller just skips its work.
std::shared_ptr<Database> DBProcessor::DatabaseOrLog(const char* what) {
    if (!S().hasUser) {
        Log::Warning(std::string(what) + ": no user id is set yet, so nothing goes to the database");
        return nullptr;
    }
    auto db = Service<Database>::Get();
    if (!db) Log::Error(std::string(what) + ": no database service is running");
    return db;
}

void DBProcessor::PlayRecord(std::shared_ptr<PlayerData> record) { S().recordInPlay = std::move(record); }

// The sign-out comes first and so happens even without a device service; in that case the user id
// stays as it was.
void DBProcessor::LogOut() {
    if (auto auth = Service<services::Auth>::Get()) auth->SignOut();
    auto device = Service<services::Device>::Get();
    if (!device) {
        Log::Error("LogOut: no device service, so there is no device id to go back to");
        return;
    }
    if (SetUserID(device->UniqueId())) (void)GetPlayer();
}

// Takes the same road as LogOut but leaves the sign-in alone. It removes nothing from the
// database; DeleteUID does that.
void DBProcessor::Delete() {
    auto device = Service<services::Device>::Get();
    if (!device) {
        Log::Error("Delete: no device service, so there is no device id to go back to");
        return;
    }
    if (SetUserID(device->UniqueId())) (void)GetPlayer();
}

void DBProcessor::DeleteUID() {
    Log::Error("Delete PlayerData");
    S().ForgetWrittenStories();
    if (auto db = DatabaseOrLog("DeleteUID"))
        cloud::LogIfRefused(db->Remove(cloud::RecordPath(GetUserID())), cloud::RecordPath(GetUserID()),
                            cloud::Workers());
}

namespace {
const common::OnReset resetDBProcessor{[] { DBProcessor::ResetForTests(); }};
} // namespace

void DBProcessor::ResetForTests() {
    // State goes first, so the listeners are detached before the handlers they raise are cleared.
    S().Reset();
    LoadedPlayerData.reset();
    RunSceneMigrator = nullptr;
    OnLoadFailed = nullptr;
    OnSaveProblem = nullptr;
    OnUserDataLoaded.Clear();
    OnReconnectFailed.Clear();
    OnReconnectLimit.Clear();
    OnReconnectSucceded.Clear();
    OnUserConnectionChange.Clear();
    OnCoinsArrived.Clear();
    OnEnergyArrived.Clear();
    OnLoadedForPlay.Clear();
}
