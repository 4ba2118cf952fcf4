#pragma once
#include "common/Global.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/DateTime.h"
#include "common/DateTimeExtension.h"
#include "common/Event.h"
#include "common/Json.h"
#include "engine/Task.h"

class PlayerData;
class StoryData;

namespace services {
class Database;
struct ValueEvent;
} // namespace services

// The cloud record service: the one static service between the player record and the realtime
// database. It knows the current user id, loads the record at "users/" + id (creating a default
// one when there is none), writes the whole record on every save and the current story on every
// dialogue line, keeps coins, energy and the two reward dates in step with the database through
// value listeners, tracks the connection with a reconnect counter, and measures the server-time
// offset when it creates a record.
//
// This is the face the rest of the game calls; the roles behind it (identity, loading, saving,
// listeners, connection, time) are one file each in this folder. It never calls Player: Player
// hands it the record in play (PlayRecord) and stores what the listeners bring (On...Arrived).
//
// The database, sign-in service and device it talks to are the ones in the service slots
// (Service<services::Database>, Service<services::Auth>, Service<services::Device>), set at
// start-up. Record and interface work always runs on the main thread; only logging, further
// writes and the offset measurement run on the host's workers.
class DBProcessor {
public:
    static constexpr int RECONNECT_COUNT_MAX = 5;
    static constexpr float RECONNECT_WAIT_TIME = 15.0f;
    // The id every call refers to until SetUserID names a real one. Nothing reaches the database
    // under it.
    static constexpr const char* PlaceholderUserID = "nobody";

    // What the last load step did, for the start-up report and tests.
    enum class LoadOutcome { None, Loaded, Created, Failed };

    // ---- events (raising them needs no check) ----
    static inline common::Global<Event<>> OnUserDataLoaded;
    static inline common::Global<Event<int>> OnReconnectFailed; // the counter
    static inline common::Global<Event<>> OnReconnectLimit;
    static inline common::Global<Event<>> OnReconnectSucceded;
    static inline common::Global<Event<bool>> OnUserConnectionChange;

    // A record load that failed, with the error line, before the load's task faults. The service
    // shows nothing itself: the app shell turns this into the "UserLoginFailed" dialog
    // (InstallCloudDialogs). Nothing is shown while it is empty.
    static inline common::Hook<void(const std::string& message)> OnLoadFailed;

    // The record read or created last; the player adopts it (Player::SetPlayerData).
    static inline common::Global<std::shared_ptr<PlayerData>> LoadedPlayerData;
    // The record in play, handed over by its owner (Player) whenever it takes another; every save
    // writes it, and the date listeners store into it. Held weakly: a record let go is not saved.
    static void PlayRecord(std::shared_ptr<PlayerData> record);

    // ---- what the cloud brings, for the owner of the record in play to store ----
    // A coin or energy value: watched ones are stored without a save (false), a value read once
    // through its saving setter (true).
    static inline common::Global<Event<int, bool>> OnCoinsArrived;
    static inline common::Global<Event<int, bool>> OnEnergyArrived;
    // A one-shot load (GetPlayerIOS, GetGameServicesPlayer) read a record to put in play at once.
    static inline common::Global<Event<>> OnLoadedForPlay;

    // ---- identity and loading ----
    // Makes id the user of every later read and write. An empty id is refused (false): a
    // whole-record write to "users/" would replace every user's record. Switching to another id
    // detaches the record listeners attached under the previous one. The first accepted id also
    // starts watching the connection state.
    static bool SetUserID(const std::string& id);
    static const std::string& GetUserID();
    static bool HasUserID();
    // Loads the record of the current user (or starts creating it). The task faults, after
    // OnLoadFailed, when the read fails or is cancelled or the record is unreadable.
    static engine::Task<void> GetPlayer();
    // Creates and writes the default record of the current user. OnUserDataLoaded follows once the
    // whole record is written; the returned task ends when the offset measurement and the three date
    // writes have ended too (successfully or not).
    static engine::Task<void> CreateNewPlayer();
    static LoadOutcome LastLoad();
    // The chain of the last creation (ends when its date writes have ended); completed when none.
    static engine::Task<void> CreationDone();
    // Signs out and goes back to the device's own id, loading its record.
    static void LogOut();

    // ---- stored records ----
    // A stored record of a version above this game's: it is left untouched, and the player is told
    // to update the game.
    class NewerRecordError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    static constexpr const char* NewerRecordMessage =
        "This record was saved by a newer version of the game; update the game to play it";
    // The record version a stored document claims: 0 without "Version". Throws NewerRecordError for
    // a version above this game's and std::runtime_error for one that is not a version.
    static int StoredVersion(const common::Json& document);
    // Throws, naming what is wrong, when `json` is not a record this game can load.
    static void CheckStoredRecord(const std::string& json);

    // ---- saving ----
    // Writes the whole record in use to "users/" + id. A refused write is logged and reported
    // (SaveProblem, OnSaveProblem); the record in memory stays as it is for the next save.
    static void SetPlayerData();
    // A say line's save point: the story whose slot holds `data` is written as a value to
    // "users/" + id + "/Stories/" + its key (the whole stories part for data the record does not
    // hold), once at the end of the frame however many lines passed in it; a whole-record save
    // before then carries it instead. When nothing but save points moved since the story's last
    // such write reached the store, only those leaves are written. While a save is failing the whole record goes instead, so
    // the line retries what did not reach the store.
    static void SetPlayerData(const StoryData& data);
    // Writes `record` whole to "users/" + uid, tracked as SetPlayerData's writes are.
    static void WriteRecord(const PlayerData& record, const std::string& uid);
    // The write of the latest save (completed when none was made): leaving the game waits for it.
    // A say line's save still waiting for the end of the frame is written first.
    static engine::Task<void> LastSave();
    // Why the latest save did not reach the store; empty once a whole-record save has reached it.
    static const std::string& SaveProblem();
    // Told on the main thread when saves start failing or fail for another reason (the reason),
    // and when a whole-record save reaches the store again (empty). The app shell shows it.
    static inline common::Hook<void(const std::string& problem)> OnSaveProblem;

    // ---- value listeners ----
    static void SubscribeToEvents();
    // Detaches every record listener, wherever it was attached.
    static void UnsubscribeFromEvents();

    // ---- connection ----
    static bool ConnectionState();
    static int GetReconnectCount();
    // Takes the client offline and raises OnReconnectFailed with the counter as it is.
    static void GoOffline();
    // Counts an attempt and asks the client to go online.
    static void GoOnline();

    // ---- the rest of the service ----
    static void Delete();
    static void DeleteUID();
    static void LoadLoaderScene();
    static void UpdateCoins();
    static void UpdateEnergy();
    static void GetPlayerIOS();
    static void GetGameServicesPlayer();
    static void IOSID() {}
    static engine::Task<std::string> GetUserDataString(const std::string& path);
    static void GetTimeOffset();
    static void OnTimeOffsetValueChanged(const services::ValueEvent& e);
    // A timed reward checked against the server's time: true when the date stored at spinPath (plus
    // the offset) has passed, and then the next date (server time + wait) is stored there.
    static engine::Task<bool> SyncDate(const std::string& spinPath, std::chrono::milliseconds wait);
    static common::DateTime UnixTimeStampToDateTime(std::int64_t milliseconds);

    // Set by the record-migration component while a scene holding it is loaded: runs its upgrade.
    // Empty while no such scene is loaded.
    static inline common::Hook<void()> RunSceneMigrator;

    static std::atomic<std::int64_t>& ServerTimeOffset() { return DateTimeExtension::ServerTimeOffset(); }

    // Back to the state of a fresh process: placeholder id, counter 0, connected, no listeners, no
    // handlers, no loaded record. For the tests' reset helper.
    static void ResetForTests();

    // Listener entry points (the database delivers them on the main thread).
    static void HandleConnectedChanged(const services::ValueEvent& e);
    static void Coins_ValueChanged(const services::ValueEvent& e);
    static void Energy_ValueChanged(const services::ValueEvent& e);
    static void nextWatchAd_ValueChanged(const std::string& uid);
    static void nextFreeCoins_ValueChanged(const std::string& uid);

private:
    static std::shared_ptr<services::Database> DatabaseOrLog(const char* what);
    // True (and logged) while the current user's stored record is of a newer version.
    static bool RefuseNewerRecord();
};
