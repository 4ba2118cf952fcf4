#include <memory>
#include <stdexcept>
#include <string>

#include "common/Json.h"
#include "common/Service.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "player/cloud/CloudState.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/PlayerData.h"
#include "player/records/RecordMigration.h"
#include "player/records/StoryConfigurator.h"
#include "services/database/Database.h"

// Loading and upgrading: the record read at "users/" + id (upgraded on read when older), or a
// default one created there; the one-shot loads; reading a child once.

using engine::Log;
using engine::Task;
using engine::TaskSource;
using services::Database;
using services::Snapshot;
using namespace cloud;

namespace {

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

// Reads a stored record and upgrades an older one at once, before anything can save it. Each
// upgrade step saves the record under `uid`; a run whose content did not load whole upgrades
// nothing, as it may lack the stories the old entries name.
PlayerData LoadStoredRecord(const std::string& json, const std::string& uid) {
    PlayerData record;
    try {
        record = ParseStoredRecord(json);
    } catch (const DBProcessor::NewerRecordError&) {
        S().newerRecord = true;
        throw;
    }
    if (!RecordMigration::Pending(record)) return record;
    const auto cards = RecordMigration::KnownCards();
    if (!cards) {
        Log::Warning("The content did not load whole: the record is not upgraded in this run");
        return record;
    }
    auto* host = engine::Host::TryCurrent();
    const StoryConfigurator* slots = host ? host->Find<StoryConfigurator>(true) : nullptr;
    RecordMigration::Migrate(record, *cards, slots,
                             [uid](const PlayerData& step) { DBProcessor::WriteRecord(step, uid); });
    return record;
}

} // namespace

DBProcessor::LoadOutcome DBProcessor::LastLoad() { return S().last; }

Task<void> DBProcessor::CreationDone() { return S().creation; }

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
                const auto server = MeasureServerClock(ms).server;
                AttachListener(db, *mainThread, uid, "/NextWatchAd", NextWatchAdHandler(uid));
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

void DBProcessor::LoadLoaderScene() {
    // The boot scene is the first scene of the game.
    if (!engine::Host::Current().LoadScene("loader")) Log::Error("The scene loader could not be loaded");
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
            DBProcessor::OnLoadedForPlay.Raise();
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
