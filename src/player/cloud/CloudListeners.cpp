/*
 * Attaches database listeners for one user and brings their values to the main thread, where coins
 * and energy leave as events and dates go straight into the record in play. A date event is only a
 * signal: its handler reads the child again. The events' second argument tells the receiver
 * whether to save: false from a listener, true from a one-off read. S().mutex guards the listener
 * list, and each entry shares a live flag with its callback, which silences deliveries still
 * queued when the listener is detached.
 */
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "common/DateTime.h"
#include "common/DeviceClock.h"
#include "common/Service.h"
#include "common/Text.h"
#include "engine/Log.h"
#include "player/cloud/CloudState.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/PlayerData.h"
#include "services/database/Database.h"

// Listeners: coins, energy and the two reward dates kept in step with the database, and the
// one-off reads of coins and energy. What they bring is handed to the record in play.

using engine::Log;
using engine::Task;
using services::Database;
using services::Snapshot;
using services::ValueEvent;
using namespace cloud;

namespace {

// Delivers record listeners on the main thread, dropping a delivery posted before a later
// whole-record write of this client: that write put the record in play into the store, so the
// value the delivery carries is older than the one in play (whose own delivery follows). Without
// this, a value queued just before a purchase could take the coins back to what they were.
class AfterRecordWrites final : public engine::Executor {
public:
    explicit AfterRecordWrites(engine::Executor& mainThread) : mainThread_(mainThread) {}
    void Post(std::function<void()> work) override {
        // The count is taken when the delivery is posted and compared when it runs. Posted at 4
        // and run at 5, it is dropped; posted after that write, it carries 5 and goes through. The
        // posted work holds copies only, so it does not need this object any more when it runs.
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

std::optional<int> IntValue(const ValueEvent& e) {
    // A missing child gives no number rather than 0, so the callers keep the record's own value.
    if (!e.snapshot.exists) return std::nullopt;
    return common::ParseInt(ValueText(e.snapshot));
}

} // namespace

// Can be called from a worker thread, as the creation of a new player does, so the user check and
// the new list entry happen under one lock. If the user has changed by then, nothing is attached.
void cloud::AttachListener(const std::shared_ptr<Database>& db, engine::Executor& mainThread, const std::string& uid,
                           const std::string& suffix, std::function<void(const ValueEvent&)> handler) {
    auto live = std::make_shared<std::atomic<bool>>(true);
    auto delivery = std::make_shared<AfterRecordWrites>(mainThread);
    std::lock_guard lock(S().mutex);
    if (!S().hasUser || S().userID != uid) return;
    auto callback = [live, uid, handler = std::move(handler)](const ValueEvent& e) {
        // Checked at delivery, not only at attaching: the listener may have been detached or the
        // user switched while the event waited in the queue.
        if (!live->load() || !IsCurrentUser(uid)) return;
        handler(e);
    };
    const auto id = db->Listen(RecordPath(uid) + suffix, std::move(callback), delivery.get());
    // Listen gets only a raw pointer to the executor, so the entry must own it for as long as the
    // listener is attached.
    S().listeners.push_back({db, id, live, std::move(delivery)});
}

// The caller must hold S().mutex. Each flag is cleared before Unlisten, so an event that arrives
// in between is already ignored. The entry does not keep the database alive; if it is gone, there
// is nothing to unlisten.
void cloud::DetachAllLocked() {
    for (auto& entry : S().listeners) {
        entry.live->store(false);
        if (auto db = entry.db.lock()) db->Unlisten(entry.id);
    }
    S().listeners.clear();
}

// Shared with the creation of a new player, which attaches this listener on its own once the
// server time is known.
std::function<void(const ValueEvent&)> cloud::NextWatchAdHandler(const std::string& uid) {
    return [uid](const ValueEvent& e) {
        if (e.Failed()) Log::Error(e.error);
        else DBProcessor::nextWatchAd_ValueChanged(uid);
    };
}

void DBProcessor::SubscribeToEvents() {
    // Detaching first keeps a second call from doubling the listeners. It also happens when no
    // database is found, so the old ones are gone in that case too.
    UnsubscribeFromEvents();
    auto db = DatabaseOrLog("SubscribeToEvents");
    if (!db) return;
    const std::string uid = GetUserID();
    auto& mainThread = MainThread();
    AttachListener(db, mainThread, uid, "/NextFreeCoins", [uid](const ValueEvent& e) {
        if (e.Failed()) Log::Error(e.error);
        else nextFreeCoins_ValueChanged(uid);
    });
    AttachListener(db, mainThread, uid, "/NextWatchAd", NextWatchAdHandler(uid));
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
    // A negative balance is only warned about; it is still passed on.
    WarnIfNegative("coins", *coins);
    // With false the player's record takes the value without saving, so a value that just came
    // from the cloud does not set off a write of the whole record.
    DBProcessor::OnCoinsArrived.Raise(*coins, false);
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
    DBProcessor::OnEnergyArrived.Raise(*energy, false);
}

namespace {

// Re-reads a watched date and stores it in the record in use: the stored date, or the device time
// now when there is none. Nothing is saved.
void RefreshDate(const std::string& uid, const char* child, const char* line, common::DateTime PlayerData::*member) {
    auto db = Service<Database>::Get();
    if (!db) return;
    db->Read(RecordPath(uid) + "/" + child).Then(MainThread(), [uid, child, line, member](const Task<Snapshot>& read) {
        // The user may have changed while the read was under way; the date would then land in
        // another user's record.
        if (!IsCurrentUser(uid)) return;
        if (!read.IsCompleted()) {
            Log::Error(std::string("The date ") + child + " could not be read: " + read.Error().message);
            return;
        }
        Log::Info(line);
        const Snapshot& snap = read.Result();
        common::DateTime value = common::DeviceClock::Now();
        if (snap.exists) {
            const auto parsed = common::DateTime::ParseIso(ValueText(snap));
            if (!parsed) {
                Log::Error(std::string("The date ") + child + " in the cloud is not a date text: " + snap.json);
                // An unreadable date leaves the record's own in place; only a missing one is
                // replaced by the time now.
                return;
            }
            value = *parsed;
        }
        // The record is looked up when the read ends, since it may have been replaced meanwhile,
        // or be null after the player object was destroyed.
        if (const auto record = RecordInPlay()) (*record).*member = value;
    });
}

} // namespace

void DBProcessor::nextWatchAd_ValueChanged(const std::string& uid) {
    RefreshDate(uid, "NextWatchAd", "next watch ad value changed", &PlayerData::NextWatchAd);
}

void DBProcessor::nextFreeCoins_ValueChanged(const std::string& uid) {
    RefreshDate(uid, "NextFreeCoins", "next Free Coins value changed", &PlayerData::NextFreeCoins);
}

namespace {

// Without a user id or database, `then` is not called at all, so callers must not count on it to
// finish a step.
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
        // With true the value goes through the player's saving setter, so this read ends in a save
        // of the whole record, unlike a listener's value.
        if (auto coins = common::ParseInt(ValueText(read.Result()))) DBProcessor::OnCoinsArrived.Raise(*coins, true);
        else Log::Error("The coins in the cloud are not a whole number");
    });
}

void DBProcessor::UpdateEnergy() {
    ReadNumberOnce("energy", [](const Task<Snapshot>& read) {
        if (!read.IsCompleted()) return;
        if (auto energy = common::ParseInt(ValueText(read.Result()))) DBProcessor::OnEnergyArrived.Raise(*energy, true);
        else Log::Error("The energy in the cloud is not a whole number");
    });
}
