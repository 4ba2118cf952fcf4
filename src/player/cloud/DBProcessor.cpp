#include "player/cloud/DBProcessor.h"
#include "common/Global.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/Json.h"
#include "common/Service.h"
#include "common/Text.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "player/Player.h"
#include "player/cloud/DataTimeInternet.h"
#include "player/records/PlayerData.h"
#include "player/records/RecordMigration.h"
#include "player/records/StoryConfigurator.h"
#include "services/auth/Auth.h"
#include "services/database/Database.h"
#include "services/device/Device.h"

using engine::Log;
using engine::Task;
using engine::TaskSource;
using services::Database;
using services::Snapshot;
using services::ValueEvent;

namespace {

// One attached record listener. `live` is cleared on detach: a delivery already queued on the main
// thread when the listener is detached must not reach the record either.
struct Attached {
    std::weak_ptr<Database> db;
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
    std::weak_ptr<Database> writtenDatabase; // weak: a later database at the same address is another
    void ForgetWrittenStories() { writtenStories.clear(); }
    // The current user's stored record is of a newer version than this game's: nothing may
    // overwrite it.
    bool newerRecord = false;

    void Reset();
};

State& S() {
    static State* state = [] {
        Log::Info("Static constructor");
        return new State; // lives for the process: worker continuations may still look at it at exit
    }();
    return *state;
}

std::string RecordPath(const std::string& uid) { return "users/" + uid; }

std::string CurrentUidLocked() {
    std::lock_guard lock(S().mutex);
    return S().userID;
}

bool IsCurrentUser(const std::string& uid) { return CurrentUidLocked() == uid; }

engine::Executor& MainThread() { return engine::Host::Current().MainQueue(); }
engine::Executor& Workers() { return engine::Host::Current().Workers(); }

// The value a snapshot holds as plain text: a JSON string without its quotes, anything else as JSON.
std::string ValueText(const Snapshot& snap) {
    if (!snap.exists) return {};
    const auto value = snap.Value();
    return value.is_string() ? value.get<std::string>() : snap.json;
}

void ReportLoadFailed(const std::string& message) {
    if (DBProcessor::OnLoadFailed) DBProcessor::OnLoadFailed(message);
}

// Reads a stored record: an object, with the six dated members of records older than version 2
// dropped so that they take their defaults (the upgrade fills them from the old texts). Throws with
// a message naming what is wrong (a record of a newer version among them); nothing is changed then.
PlayerData ParseStoredRecord(const std::string& json) {
    common::Json document = common::ParseDocument(json, "PlayerData");
    if (!document.is_object()) throw std::runtime_error("The stored player record is not a JSON object");
    const int version = DBProcessor::StoredVersion(document);
    // A record without "Version" is of the oldest form throughout, not only for its dates: read with
    // the current version's default it would skip the upgrade, and its next save would drop the old
    // story list and date texts.
    document["Version"] = version;
    if (version < RecordMigration::CurrentVersion)
        for (const char* member :
             {"FirstLogin", "LastLogin", "NextWatchAd", "NextFreeCoins", "NextFreeSpin", "LastEnergyRefill"})
            document.erase(member);
    return PlayerData::FromDocument(document);
}

// Reads a stored record and upgrades an older one at once, before anything can save it: the
// obsolete story list is never written back, so a save of the record as read would erase it. Each
// upgrade step saves the record under `uid`.
PlayerData LoadStoredRecord(const std::string& json, const std::string& uid) {
    PlayerData record;
    try {
        record = ParseStoredRecord(json);
    } catch (const DBProcessor::NewerRecordError&) {
        S().newerRecord = true;
        throw;
    }
    if (record.Version < RecordMigration::CurrentVersion) {
        auto* host = engine::Host::TryCurrent();
        const StoryConfigurator* slots = host ? host->Find<StoryConfigurator>(true) : nullptr;
        RecordMigration::Migrate(record, RecordMigration::KnownCards(), slots,
                                 [uid](const PlayerData& step) { DBProcessor::WriteRecord(step, uid); });
    }
    return record;
}

// Delivers record listeners on the main thread, dropping a delivery posted before a later
// whole-record write of this client: that write put the record in play into the store, so the
// value the delivery carries is older than the one in play (whose own delivery follows). Without
// this, a value queued just before a purchase could take the coins back to what they were.
class AfterRecordWrites final : public engine::Executor {
public:
    explicit AfterRecordWrites(engine::Executor& mainThread) : mainThread_(mainThread) {}
    void Post(std::function<void()> work) override {
        const auto writes = S().recordWrites.load();
        mainThread_.Post([writes, work = std::move(work)] {
            if (S().recordWrites.load() != writes) {
                Log::Info("A cloud value older than the record in play was dropped");
                return;
            }
            work();
        });
    }

private:
    engine::Executor& mainThread_;
};

// Attaches a record listener at "users/" + uid + suffix, unless the user has changed meanwhile (the
// creation chain attaches from a worker, after the main thread may have moved on).
void AttachListener(const std::shared_ptr<Database>& db, engine::Executor& mainThread, const std::string& uid,
                    const std::string& suffix, std::function<void(const ValueEvent&)> handler) {
    auto live = std::make_shared<std::atomic<bool>>(true);
    auto delivery = std::make_shared<AfterRecordWrites>(mainThread);
    std::lock_guard lock(S().mutex);
    if (!S().hasUser || S().userID != uid) return;
    auto callback = [live, uid, handler = std::move(handler)](const ValueEvent& e) {
        if (!live->load() || !IsCurrentUser(uid)) return;
        handler(e);
    };
    const auto id = db->Listen(RecordPath(uid) + suffix, std::move(callback), delivery.get());
    S().listeners.push_back({db, id, live, std::move(delivery)});
}

void DetachAllLocked() {
    for (auto& entry : S().listeners) {
        entry.live->store(false);
        if (auto db = entry.db.lock()) db->Unlisten(entry.id);
    }
    S().listeners.clear();
}

void State::Reset() {
    std::lock_guard lock(mutex);
    userID = DBProcessor::PlaceholderUserID;
    hasUser = false;
    isReady = false;
    DetachAllLocked(); // a database that outlives the reset must not post through a freed executor
    reconnectCount = 0;
    isConnected = true;
    ++loadGeneration;
    last = DBProcessor::LoadOutcome::None;
    creation = engine::Task<void>::FromResult();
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

std::string FailureText(const Task<void>& written) {
    return written.IsCancelled() ? std::string("the write was cancelled") : written.Error().message;
}

// Logs a write to path that the database refuses.
void LogIfRefused(const Task<void>& written, std::string path, engine::Executor& workers) {
    written.Then(workers, [path = std::move(path)](const Task<void>& t) {
        if (!t.IsCompleted()) Log::Error("The write to " + path + " was refused: " + FailureText(t));
    });
}

// Keeps the outcome of a save once it is known, on the main thread; an older save's outcome never
// overrides a newer one's. Only a whole-record write clears a problem: a stories part that reached
// the store says nothing of the rest of the record.
void Settle(std::uint64_t save, bool whole, const Task<void>& written) {
    auto& s = S();
    if (save < s.settledSave) return;
    s.settledSave = save;
    if (written.IsCompleted()) {
        if (!whole || s.saveProblem.empty()) return;
        s.saveProblem.clear();
        Log::Info("The record reaches the store again");
        if (DBProcessor::OnSaveProblem) DBProcessor::OnSaveProblem("");
        return;
    }
    const std::string reason = FailureText(written);
    if (reason == s.saveProblem) return;
    s.saveProblem = reason;
    if (DBProcessor::OnSaveProblem) DBProcessor::OnSaveProblem(reason);
}

// Makes a save the latest: its refusal is logged (from the workers) and its outcome settled.
void Track(const Task<void>& written, const std::string& path, bool whole, std::string point) {
    auto& s = S();
    const auto save = ++s.saveCount;
    s.lastSave = written;
    if (whole)
        written.Then(Workers(), [](const Task<void>& t) {
            if (!t.IsCompleted()) Log::Error(Log::Format("task faulted {0}", FailureText(t)));
        });
    else LogIfRefused(written, path, Workers());
    written.Then(MainThread(), [save, whole, path, point = std::move(point)](const Task<void>& t) {
        if (t.IsCompleted()) Log::Info("Saved " + path + " (" + point + ")");
        Settle(save, whole, t);
    });
}

// The save point a write carries, "KEY at BLOCK:COMMAND" of the story's selected slot; empty when
// the record holds no such story. The log names it when a save is made and once it reached the
// store, so what a run had saved when it was killed can be told from its log.
std::string PointOf(const PlayerData& record, const std::string& key) {
    if (!record.Stories) return {};
    const auto it = record.Stories->find(key);
    if (it == record.Stories->end()) return {};
    const auto& slots = it->second.Slots;
    const int index = it->second.SelectedIndex;
    if (!slots || index < 0 || index >= static_cast<int>(slots->size()) || !(*slots)[index].Data) return {};
    const StoryData& data = *(*slots)[index].Data;
    return key + " at " + data.savedBlock.value_or("") + ":" + std::to_string(data.savedCommand);
}

Task<void> Save(Database& db, const std::string& path, common::Json value, bool whole, std::string point) {
    Log::Info("Saving " + path + " (" + point + ")");
    auto written = db.Write(path, std::move(value));
    Track(written, path, whole, std::move(point));
    return written;
}

// A save of some leaves below path (children keyed by their paths below it), made all or nothing.
Task<void> SaveLeaves(Database& db, const std::string& path, const common::Json& children, std::string point) {
    Log::Info("Saving " + path + " (" + point + ")");
    auto written = db.Update(path, children);
    Track(written, path, false, std::move(point));
    return written;
}

// Nothing in play takes a balance below 0, so a negative one was written elsewhere (by hand, an
// older build, another client). It is kept, as the record says, but not passed over in silence.
void WarnIfNegative(const char* member, int value) {
    if (value < 0) Log::Warning(Log::Format("A negative {0} balance was read from the store: {1}", member, value));
}

std::optional<int> IntValue(const ValueEvent& e) {
    if (!e.snapshot.exists) return std::nullopt;
    return common::ParseInt(ValueText(e.snapshot));
}

} // namespace

// ---- identity and loading ----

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

DBProcessor::LoadOutcome DBProcessor::LastLoad() { return S().last; }

Task<void> DBProcessor::CreationDone() { return S().creation; }

std::shared_ptr<Database> DBProcessor::DatabaseOrLog(const char* what) {
    if (!S().hasUser) {
        Log::Warning(std::string(what) + ": no user id is set yet, so nothing goes to the database");
        return nullptr;
    }
    auto db = Service<Database>::Get();
    if (!db) Log::Error(std::string(what) + ": no database service is running");
    return db;
}

Task<void> DBProcessor::GetPlayer() {
    auto source = std::make_shared<TaskSource<void>>();
    Task<void> task = source->GetTask();
    auto fail = [source](const std::string& message) {
        ReportLoadFailed(message);
        Log::Error(message);
        S().last = LoadOutcome::Failed;
        source->SetError(message);
    };
    auto db = DatabaseOrLog("GetPlayer");
    if (!db) {
        fail("No player record can be loaded: no user id or no database");
        return task;
    }
    const std::string uid = GetUserID();
    const auto generation = ++S().loadGeneration;
    S().ForgetWrittenStories();
    db->Read(RecordPath(uid)).Then(MainThread(), [=](const Task<Snapshot>& read) {
        if (generation != S().loadGeneration || !IsCurrentUser(uid)) {
            Log::Warning("The record load for " + uid + " was overtaken by a later one; its result is dropped");
            source->SetCancelled();
            return;
        }
        try {
            // A cancelled read is no answer: taking it for a missing record would write a default
            // record over the stored one.
            if (!read.IsCompleted()) {
                const auto message = Log::Format("Не получилось завершить операцию: {0}", read.Error().message);
                Log::Error(message);
                throw std::runtime_error(message);
            }
            Log::Info("Данные получены");
            const Snapshot& snap = read.Result();
            if (snap.exists) {
                Log::Info(uid);
                Log::Info(snap.json);
                LoadedPlayerData = std::make_shared<PlayerData>(LoadStoredRecord(snap.json, uid));
                WarnIfNegative("coins", LoadedPlayerData->coins);
                WarnIfNegative("energy", LoadedPlayerData->energy);
                SubscribeToEvents();
                Log::Info("Успешно");
                S().last = LoadOutcome::Loaded;
                OnUserDataLoaded.Raise();
            } else {
                Log::Info("Создание нового игрока");
                (void)CreateNewPlayer();
            }
            Log::Info("Get Player end");
            source->SetResult();
        } catch (const std::exception& e) {
            fail(e.what());
        }
    });
    return task;
}

Task<void> DBProcessor::CreateNewPlayer() {
    auto done = std::make_shared<TaskSource<void>>();
    Task<void> task = done->GetTask();
    auto db = DatabaseOrLog("CreateNewPlayer");
    if (!db) {
        done->SetError("No player record can be created: no user id or no database");
        return task;
    }
    const std::string uid = GetUserID();
    const std::string root = RecordPath(uid);
    engine::Executor* mainThread = &MainThread();
    engine::Executor* workers = &Workers();

    LoadedPlayerData = std::make_shared<PlayerData>();
    S().last = LoadOutcome::Created;
    S().ForgetWrittenStories();
    S().creation = task;
    auto stampWrite = db->Write(root + "/timeStamp", Database::ServerTimestamp());
    auto stampRead = db->Read(root + "/timeStamp");
    Log::Info("Creating new player ");

    // Offset, the "NextWatchAd" listener and the three date children; runs on workers and ends the
    // chain at the first step that fails.
    auto measureAndDate = [db, uid, root, mainThread, workers, done, stampWrite, stampRead] {
        stampWrite.Then(*workers, [=](const Task<void>& written) {
            if (!written.IsCompleted()) {
                Log::Warning("The server time stamp was not written: " + written.Error().message);
                done->SetResult();
                return;
            }
            stampRead.Then(*workers, [=](const Task<Snapshot>& read) {
                const auto value = read.IsCompleted() && read.Result().exists ? read.Result().Value() : common::Json();
                if (!value.is_number_integer()) {
                    Log::Warning("The server time stamp could not be read back");
                    done->SetResult();
                    return;
                }
                const std::int64_t ms = value.get<std::int64_t>();
                Log::Info(std::to_string(ms));
                const auto server = UnixTimeStampToDateTime(ms);
                const auto device = DataTimeInternet::GetNetworkDateTime();
                const std::int64_t offset = device.MillisecondsSince(server);
                ServerTimeOffset().store(offset);
                Log::Info(Log::Format("Client Time {0} Date time {1} Offset {2}", device.ToIsoString(),
                                      server.ToIsoString(), offset));
                AttachListener(db, *mainThread, uid, "/NextWatchAd", [uid](const ValueEvent& e) {
                    if (e.Failed()) Log::Error(e.error);
                    else nextWatchAd_ValueChanged(uid);
                });
                auto writeDate = [db, root, workers](const char* child, const common::DateTime& t) {
                    auto written = db->Write(root + "/" + child, common::WriteJson(t));
                    LogIfRefused(written, root + "/" + child, *workers);
                    return written;
                };
                writeDate("NextWatchAd", server).Then(*workers, [=](const Task<void>& first) {
                    if (!first.IsCompleted()) return void(done->SetResult());
                    writeDate("NextFreeCoins", server.Date().AddDays(1)).Then(*workers, [=](const Task<void>& second) {
                        if (!second.IsCompleted()) return void(done->SetResult());
                        writeDate("FirstLogin", server).Then(*workers, [=](const Task<void>&) { done->SetResult(); });
                    });
                });
            });
        });
    };

    // The default record is the user's first save: a refusal is logged and shown as any other.
    auto created = Save(*db, root, LoadedPlayerData->ToJson(), true, "");
    created.Then(*mainThread, [uid, done, measureAndDate](const Task<void>& written) {
        if (written.IsCompleted()) measureAndDate();
        else done->SetResult();
        // The player may play on with the default record at once; the dates follow.
        if (IsCurrentUser(uid)) OnUserDataLoaded.Raise();
    });
    return task;
}

void DBProcessor::LogOut() {
    if (auto auth = Service<services::Auth>::Get()) auth->SignOut();
    auto device = Service<services::Device>::Get();
    if (!device) {
        Log::Error("LogOut: no device service, so there is no device id to go back to");
        return;
    }
    if (SetUserID(device->UniqueId())) (void)GetPlayer();
}

// ---- saving ----

void DBProcessor::SetPlayerData() {
    Log::Info("Update player Data");
    PlayerData* record = recordSource ? recordSource() : nullptr;
    if (!record) return;
    // The whole record carries every say line still waiting for the end of the frame.
    S().pendingStories.clear();
    S().pendingAllStories = false;
    WriteRecord(*record, GetUserID());
}

void DBProcessor::WriteRecord(const PlayerData& record, const std::string& uid) {
    if (RefuseNewerRecord()) return;
    auto db = DatabaseOrLog("SetPlayerData");
    if (!db) return;
    ++S().recordWrites; // before the write: the delivery it causes is posted from inside it
    S().ForgetWrittenStories();
    (void)Save(*db, RecordPath(uid), record.ToJson(), true, PointOf(record, record.lastStory.value_or("")));
}

bool DBProcessor::RefuseNewerRecord() {
    if (!S().newerRecord) return false;
    Log::Warning("Nothing is saved: the stored record belongs to a newer version of the game");
    return true;
}

int DBProcessor::StoredVersion(const common::Json& document) {
    int version = 0;
    if (auto it = document.find("Version"); it != document.end()) {
        if (!it->is_number_integer()) throw std::runtime_error("PlayerData.Version: expected an integer");
        version = it->get<int>();
    }
    if (version < 0) throw std::runtime_error("PlayerData.Version: " + std::to_string(version) + " is no version");
    if (version > RecordMigration::CurrentVersion)
        throw NewerRecordError(NewerRecordMessage + (" (record version " + std::to_string(version) + ")"));
    return version;
}

void DBProcessor::CheckStoredRecord(const std::string& json) { (void)ParseStoredRecord(json); }

namespace {

// The key of the story whose slot holds data; nothing when the record does not hold it.
std::optional<std::string> StoryKeyOf(const PlayerData& record, const StoryData& data) {
    if (!record.Stories) return std::nullopt;
    for (const auto& [key, items] : *record.Stories)
        if (items.Slots)
            for (const auto& slot : *items.Slots)
                if (slot.Data && &*slot.Data == &data) return key;
    return std::nullopt;
}

// The save-point leaves (savedBlock, savedCommand) of every slot whose place moved since `was`,
// keyed by their paths below the story node, when nothing else in `now` differs from it; `was`
// then matches `now`. Nothing when more moved or a place has no block: the node goes whole.
std::optional<common::Json> SavePointLeaves(PurchasedItems& was, const PurchasedItems& now) {
    if (!was.Slots || !now.Slots || was.Slots->size() != now.Slots->size()) return std::nullopt;
    common::Json leaves = common::Json::object();
    for (std::size_t i = 0; i < now.Slots->size(); ++i) {
        auto& before = (*was.Slots)[i].Data;
        const auto& after = (*now.Slots)[i].Data;
        if (!before || !after) continue; // any other difference fails the comparison below
        const bool selected = static_cast<int>(i) == now.SelectedIndex;
        if (!selected && before->savedBlock == after->savedBlock && before->savedCommand == after->savedCommand)
            continue;
        // A block appearing or going changes which members the stored node holds.
        if (!before->savedBlock || !after->savedBlock) return std::nullopt;
        before->savedBlock = after->savedBlock;
        before->savedCommand = after->savedCommand;
        const std::string data = "Slots/" + std::to_string(i) + "/Data/";
        leaves[data + "savedBlock"] = *after->savedBlock;
        leaves[data + "savedCommand"] = after->savedCommand;
    }
    if (leaves.empty() || !(was == now)) return std::nullopt;
    return leaves;
}

// Writes one story's say-line save: only its save points when nothing else moved since the last
// such write reached the store, else its node whole.
void FlushStory(const std::shared_ptr<Database>& db, const PlayerData& record, const std::string& stories,
                const std::string& key, const PurchasedItems& node) {
    auto& s = S();
    if (s.writtenRecord != &record || s.writtenDatabase.lock() != db) {
        s.ForgetWrittenStories();
        s.writtenRecord = &record;
        s.writtenDatabase = db;
    }
    const std::string path = stories + "/" + key;
    auto written = s.writtenStories.find(key);
    if (written != s.writtenStories.end() && written->second.write.IsCompleted())
        if (auto leaves = SavePointLeaves(written->second.node, node)) {
            written->second.write = SaveLeaves(*db, path, *leaves, PointOf(record, key));
            return;
        }
    auto write = Save(*db, path, common::WriteJson(node), false, PointOf(record, key));
    s.writtenStories.insert_or_assign(key, State::WrittenStory{node, std::move(write)});
}

// Writes the say-line saves of this frame: each story touched at its own node.
void FlushStories() {
    auto& s = S();
    s.flushPostedTo = nullptr;
    if (s.pendingStories.empty() && !s.pendingAllStories) return;
    const auto keys = std::exchange(s.pendingStories, {});
    const bool all = std::exchange(s.pendingAllStories, false);
    PlayerData* record = DBProcessor::recordSource ? DBProcessor::recordSource() : nullptr;
    if (!record || s.newerRecord) return;
    if (!s.saveProblem.empty()) return DBProcessor::SetPlayerData();
    auto db = Service<Database>::Get();
    if (!db || !s.hasUser) return;
    const std::string stories = RecordPath(DBProcessor::GetUserID()) + "/Stories";
    if (all || !record->Stories) {
        s.ForgetWrittenStories();
        return void(Save(*db, stories, common::WriteJson(record->Stories), false,
                         PointOf(*record, record->lastStory.value_or(""))));
    }
    for (const auto& key : keys) {
        auto it = record->Stories->find(key);
        if (it == record->Stories->end()) continue; // gone since the line: the next whole save has it
        FlushStory(db, *record, stories, key, it->second);
    }
}

} // namespace

void DBProcessor::SetPlayerData(const StoryData& data) {
    PlayerData* record = recordSource ? recordSource() : nullptr;
    if (!record || RefuseNewerRecord()) return;
    if (!S().saveProblem.empty()) return SetPlayerData();
    if (!DatabaseOrLog("SetPlayerData(Stories)")) return;
    // With instant text many lines pass in one frame: the story is written once, after the last.
    auto& s = S();
    if (auto key = StoryKeyOf(*record, data)) {
        if (std::find(s.pendingStories.begin(), s.pendingStories.end(), *key) == s.pendingStories.end())
            s.pendingStories.push_back(std::move(*key));
    } else {
        s.pendingAllStories = true;
    }
    // A flush left in the queue of a host that has gone never runs; a new host gets its own.
    if (s.flushPostedTo == &MainThread()) return;
    s.flushPostedTo = &MainThread();
    s.flushPostedTo->Post(FlushStories);
}

Task<void> DBProcessor::LastSave() {
    FlushStories(); // leaving waits for this: a line of this frame is a save too
    return S().lastSave;
}

const std::string& DBProcessor::SaveProblem() { return S().saveProblem; }

// ---- value listeners ----

void DBProcessor::SubscribeToEvents() {
    UnsubscribeFromEvents();
    auto db = DatabaseOrLog("SubscribeToEvents");
    if (!db) return;
    const std::string uid = GetUserID();
    auto& mainThread = MainThread();
    AttachListener(db, mainThread, uid, "/NextFreeCoins", [uid](const ValueEvent& e) {
        if (e.Failed()) Log::Error(e.error);
        else nextFreeCoins_ValueChanged(uid);
    });
    AttachListener(db, mainThread, uid, "/NextWatchAd", [uid](const ValueEvent& e) {
        if (e.Failed()) Log::Error(e.error);
        else nextWatchAd_ValueChanged(uid);
    });
    AttachListener(db, mainThread, uid, "/coins", Coins_ValueChanged);
    AttachListener(db, mainThread, uid, "/energy", Energy_ValueChanged);
}

void DBProcessor::UnsubscribeFromEvents() {
    std::lock_guard lock(S().mutex);
    DetachAllLocked();
}

void DBProcessor::Coins_ValueChanged(const ValueEvent& e) {
    if (e.Failed()) {
        Log::Error(e.error);
        return;
    }
    const auto coins = IntValue(e);
    if (!coins) {
        Log::Error("The coins in the cloud are not a whole number (" + e.snapshot.json + "); the record keeps its own");
        return;
    }
    Log::Info("Coins update:" + std::to_string(*coins));
    WarnIfNegative("coins", *coins);
    Player::Instance().SetCoinsSilent(*coins);
}

void DBProcessor::Energy_ValueChanged(const ValueEvent& e) {
    if (e.Failed()) {
        Log::Error(e.error);
        return;
    }
    const auto energy = IntValue(e);
    if (!energy) {
        Log::Error("The energy in the cloud is not a whole number (" + e.snapshot.json + "); the record keeps its own");
        return;
    }
    Log::Info(std::to_string(*energy));
    WarnIfNegative("energy", *energy);
    Player::Instance().SetEnergy(*energy);
}

namespace {

// Re-reads a watched date and stores it in the record in use: the stored date, or the device time
// now when there is none. Nothing is saved.
void RefreshDate(const std::string& uid, const char* child, const char* line,
                 void (Player::*store)(const common::DateTime&)) {
    auto db = Service<Database>::Get();
    if (!db) return;
    db->Read(RecordPath(uid) + "/" + child).Then(MainThread(), [uid, child, line, store](const Task<Snapshot>& read) {
        if (!IsCurrentUser(uid)) return;
        if (!read.IsCompleted()) {
            Log::Error(std::string("The date ") + child + " could not be read: " + read.Error().message);
            return;
        }
        Log::Info(line);
        const Snapshot& snap = read.Result();
        common::DateTime value = DataTimeInternet::GetNetworkDateTime();
        if (snap.exists) {
            const auto parsed = common::DateTime::ParseIso(ValueText(snap));
            if (!parsed) {
                Log::Error(std::string("The date ") + child + " in the cloud is not a date text: " + snap.json);
                return;
            }
            value = *parsed;
        }
        (Player::Instance().*store)(value);
    });
}

} // namespace

void DBProcessor::nextWatchAd_ValueChanged(const std::string& uid) {
    RefreshDate(uid, "NextWatchAd", "next watch ad value changed", &Player::NextWatchAd);
}

void DBProcessor::nextFreeCoins_ValueChanged(const std::string& uid) {
    RefreshDate(uid, "NextFreeCoins", "next Free Coins value changed", &Player::NextFreeCoins);
}

// ---- connection ----

bool DBProcessor::ConnectionState() { return S().isConnected; }

int DBProcessor::GetReconnectCount() { return S().reconnectCount; }

void DBProcessor::GoOffline() {
    // Focus and pause hooks can fire before start-up has chosen the user.
    auto db = DatabaseOrLog("GoOffline");
    if (!db) return;
    db->GoOffline();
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
    s.isConnected = connected;
    OnUserConnectionChange.Raise(connected);
    Log::Info(Log::Format("Connection status changed : {0}", connected));
    if (connected) {
        s.reconnectCount = 0;
        OnReconnectSucceded.Raise();
    } else {
        ++s.reconnectCount;
        OnReconnectFailed.Raise(s.reconnectCount);
        if (s.reconnectCount >= RECONNECT_COUNT_MAX) OnReconnectLimit.Raise();
    }
}

// ---- the rest of the service ----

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
        LogIfRefused(db->Remove(RecordPath(GetUserID())), RecordPath(GetUserID()), Workers());
}

void DBProcessor::LoadLoaderScene() {
    // The boot scene is the first scene of the game.
    if (!engine::Host::Current().LoadScene("loader")) Log::Error("The scene loader could not be loaded");
}

namespace {

void ReadNumberOnce(const char* child, std::function<void(const Task<Snapshot>&)> then) {
    auto db = Service<Database>::Get();
    if (!db || !DBProcessor::HasUserID()) {
        Log::Warning(std::string("No ") + child + " can be read: no user id or no database");
        return;
    }
    db->Read(RecordPath(DBProcessor::GetUserID()) + "/" + child).Then(MainThread(), std::move(then));
}

} // namespace

void DBProcessor::UpdateCoins() {
    ReadNumberOnce("coins", [](const Task<Snapshot>& read) {
        if (!read.IsCompleted()) {
            Log::Info("UpdateCoinsFail");
            return;
        }
        Log::Info("coins update " + read.Result().json);
        if (auto coins = common::ParseInt(ValueText(read.Result()))) Player::Instance().Coins(*coins);
        else Log::Error("The coins in the cloud are not a whole number");
    });
}

void DBProcessor::UpdateEnergy() {
    ReadNumberOnce("energy", [](const Task<Snapshot>& read) {
        if (!read.IsCompleted()) return;
        if (auto energy = common::ParseInt(ValueText(read.Result()))) Player::Instance().Energy(*energy);
        else Log::Error("The energy in the cloud is not a whole number");
    });
}

namespace {

// The one-shot load used after a games-platform sign-in (`adoptAndAnnounce`) and its older form.
void LoadWithoutVersionStep(bool adoptAndAnnounce) {
    Log::Info("Get Player start");
    auto db = Service<Database>::Get();
    if (!db || !DBProcessor::HasUserID()) {
        Log::Warning("No player record can be loaded: no user id or no database");
        return;
    }
    db->SetPersistenceEnabled(false);
    S().ForgetWrittenStories();
    const std::string uid = DBProcessor::GetUserID();
    db->Read(RecordPath(uid)).Then(MainThread(), [uid, adoptAndAnnounce](const Task<Snapshot>& read) {
        if (!IsCurrentUser(uid)) return;
        if (!read.IsCompleted()) {
            Log::Error(Log::Format("task faulted {0}", read.Error().message));
            return;
        }
        Log::Info("task completed: GetPlayer");
        const Snapshot& snap = read.Result();
        if (snap.exists) {
            Log::Info("Loading player: " + snap.json);
            try {
                DBProcessor::LoadedPlayerData = std::make_shared<PlayerData>(LoadStoredRecord(snap.json, uid));
            } catch (const std::exception& e) {
                Log::Error(std::string("The stored player record could not be read: ") + e.what());
                return;
            }
            DBProcessor::SubscribeToEvents();
            if (adoptAndAnnounce) {
                Log::Info(Log::Format("Coins {0}", DBProcessor::LoadedPlayerData->coins));
                DBProcessor::OnUserDataLoaded.Raise();
                Log::Info("AFTERSHOCK");
            }
            Player::Instance().SetPlayerData();
        } else if (adoptAndAnnounce) {
            Log::Error("Player doesnt exist");
            DBProcessor::SetPlayerData();
        } else {
            Log::Info("Player doesnt exist");
        }
        if (adoptAndAnnounce && DBProcessor::RunSceneMigrator) {
            Log::Info("migrate");
            DBProcessor::RunSceneMigrator();
        }
    });
    Log::Info("Get Player end");
}

} // namespace

void DBProcessor::GetPlayerIOS() { LoadWithoutVersionStep(false); }

void DBProcessor::GetGameServicesPlayer() { LoadWithoutVersionStep(true); }

Task<std::string> DBProcessor::GetUserDataString(const std::string& path) {
    auto db = DatabaseOrLog("GetUserDataString");
    if (!db) return Task<std::string>::FromError("No user id or no database");
    return db->Read(RecordPath(GetUserID()) + "/" + path).Then(MainThread(), [](const Task<Snapshot>& read) {
        if (!read.IsCompleted()) throw std::runtime_error(read.Error().message);
        return ValueText(read.Result());
    });
}

void DBProcessor::GetTimeOffset() {
    auto db = Service<Database>::Get();
    if (!db) return;
    db->Read(Database::ServerTimeOffsetPath).Then(Workers(), [](const Task<Snapshot>& read) {
        if (!read.IsCompleted() || !read.Result().exists) return;
        const auto value = read.Result().Value();
        if (!value.is_number()) return;
        ServerTimeOffset().store(-value.get<std::int64_t>());
        Log::Info(Log::Format("TIME OFFSET RESULT : {0} {1}", read.Result().json, ServerTimeOffset().load()));
        Log::Info(Log::Format("TIME OFFSET SYNCED TIME : {0}",
                              DateTimeExtension::SyncedTime(DataTimeInternet::GetNetworkDateTime()).ToIsoString()));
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
    Player::Instance().SynchronizeTimers(offset);
    Log::Info("TIME OFFSET VALUE CHANGED" + e.snapshot.json);
}

Task<bool> DBProcessor::SyncDate(const std::string& spinPath, std::chrono::milliseconds wait) {
    auto db = DatabaseOrLog("SyncDate");
    if (!db) return Task<bool>::FromError("No user id or no database");
    const std::string root = RecordPath(GetUserID());
    auto source = std::make_shared<TaskSource<bool>>();
    engine::Executor* workers = &Workers();
    struct Clock {
        common::DateTime server;
        std::int64_t offset = 0;
    };
    auto clock = std::make_shared<Clock>(Clock{DataTimeInternet::GetNetworkDateTime(), 0});

    auto stampWrite = db->Write(root + "/timeStamp", Database::ServerTimestamp());
    auto stampRead = db->Read(root + "/timeStamp");
    auto spinRead = db->Read(root + "/" + spinPath);

    // The check waits for the server time, so it compares with the measured time, not the device's.
    auto decide = [db, root, spinPath, wait, source, clock, workers](const Task<Snapshot>& read) {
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
            if (parsed->AddMilliseconds(clock->offset) <= clock->server) {
                Log::Info("Time check success return true");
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
        if (snap.exists && !value.is_string()) {
            Log::Error("The stored value at " + spinPath + " is not a date text; no reward");
            source->SetResult(false);
            return;
        }
        Log::Error("GetSpinData SnapShot not found");
        LogIfRefused(db->Write(root + "/" + spinPath, common::Json(clock->server.ToIsoString())), root + "/" + spinPath,
                     *workers);
        source->SetResult(true);
    };

    stampWrite.Then(*workers, [=](const Task<void>&) {
        stampRead.Then(*workers, [=](const Task<Snapshot>& read) {
            const auto value = read.IsCompleted() && read.Result().exists ? read.Result().Value() : common::Json();
            if (value.is_number_integer()) {
                clock->server = UnixTimeStampToDateTime(value.get<std::int64_t>());
                const auto device = DataTimeInternet::GetNetworkDateTime();
                clock->offset = device.MillisecondsSince(clock->server);
                ServerTimeOffset().store(clock->offset);
                Log::Info(Log::Format("Client Time {0} Date time {1} Offset {2}", device.ToIsoString(),
                                      clock->server.ToIsoString(), clock->offset));
            }
            spinRead.Then(*workers, decide);
        });
    });
    return source->GetTask();
}

common::DateTime DBProcessor::UnixTimeStampToDateTime(std::int64_t milliseconds) {
    return DateTimeExtension::UnixTimeStampToDateTime(common::DateTime(), milliseconds);
}

namespace {
const common::OnReset resetDBProcessor{[] { DBProcessor::ResetForTests(); }};
} // namespace

void DBProcessor::ResetForTests() {
    S().Reset();
    recordSource = nullptr;
    LoadedPlayerData.reset();
    RunSceneMigrator = nullptr;
    OnLoadFailed = nullptr;
    OnSaveProblem = nullptr;
    OnUserDataLoaded.Clear();
    OnReconnectFailed.Clear();
    OnReconnectLimit.Clear();
    OnReconnectSucceded.Clear();
    OnUserConnectionChange.Clear();
}
