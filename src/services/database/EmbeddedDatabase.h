#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "services/database/Database.h"
#include "services/database/JsonTree.h"
#include "services/database/ListenerRegistry.h"
#include "services/store/Store.h"

namespace services {

// The database of this machine: the "server" is the tree kept durably in the data folder's store,
// the client is this object with its in-memory view, its connection flag and its queue of writes
// made offline. Operations run at once on the calling thread and come back as finished tasks
// (offline writes stay pending until they reach the store); listeners are always posted.
//
// Storage layout: one row per node at depth two ("users/<id>", "stories/<key>", "sheets/all"),
// holding that node's whole subtree as JSON text; a shallower node has a row only when it holds a
// leaf. Saving a whole record at "users/<id>" so replaces exactly one row in one transaction: no
// other user's record is read or rewritten, and no record is torn into hundreds of per-node rows.
// Online, the in-memory view is the store: a write goes into it in place (checked and resolved
// over the written value only) and each touched row is dumped from it once. Reads come from memory.
//
// A write deep inside a row whose text is small beside the row's (a save point's leaves) is not
// dumped with the row: it goes to an ordered log of changes beside the rows (`tree_patches`: row,
// path below it, value text), so its cost follows the change, not the record. A row is read as its
// stored text with its entries applied in order; it is dumped whole again, its entries deleted in
// the same transaction, on a whole write of it and once its entries outgrow it (in bytes or count),
// so the dump is paid once for many changes.
class EmbeddedDatabase final : public Database {
public:
    static constexpr std::size_t RowDepth = 2;

    struct Options {
        engine::Executor* delivery = nullptr;        // listeners' default; null: the host's main queue
        std::function<std::int64_t()> serverClockMs; // null: the device clock
        std::function<std::int64_t()> deviceClockMs; // null: the device clock
    };

    explicit EmbeddedDatabase(std::shared_ptr<Store> store);
    EmbeddedDatabase(std::shared_ptr<Store> store, Options options);
    EmbeddedDatabase(const EmbeddedDatabase&) = delete; // owns the view of the store
    EmbeddedDatabase& operator=(const EmbeddedDatabase&) = delete;

    engine::Task<Snapshot> Read(std::string_view path) override;
    engine::Task<void> WriteJson(std::string_view path, std::string_view json) override;
    engine::Task<void> Write(std::string_view path, Json value) override;
    engine::Task<void> Remove(std::string_view path) override;
    engine::Task<void> Update(std::string_view path, const Json& children) override;
    engine::Task<bool> UpdateIf(std::string_view path, UpdateDecision decide) override;
    ListenerId Listen(std::string_view path, ValueCallback callback, engine::Executor* executor = nullptr) override;
    void Unlisten(ListenerId id) override;
    void GoOffline() override;
    void GoOnline() override;
    bool IsOnline() const override;
    void SetPersistenceEnabled(bool enabled) override;

    std::size_t PendingWrites() const;
    // What opening found that it could not read: each row set aside, with the reason.
    std::vector<std::string> Problems() const;

private:
    using Sets = std::vector<std::pair<PathSegments, Json>>; // applied in order, all or nothing
    struct Pending {
        std::int64_t seq = 0; // row in the pending table, 0 when not stored
        Sets sets;            // placeholders still unresolved: the server resolves them
        std::shared_ptr<engine::TaskSource<void>> source;
    };

    engine::Task<void> Submit(Sets sets);
    // Online: applies the sets to the view in place and writes the touched rows from it in one
    // transaction. On a StoreError the touched roots are read back from the store, then it throws.
    void ApplyInPlace(Sets sets);
    // Applies the sets to the stored rows (not to the view) in one transaction, with `alsoRun`
    // inside it: for writes that reach the store after the view moved on. Throws StoreError.
    void ApplyToStore(Sets sets, const std::function<void()>& alsoRun);
    // Replaces the stored rows at and below root by those of value (nothing: removes them), and
    // deletes their log entries.
    void WriteRows(const PathSegments& root, Json* value);
    struct LogEntry {
        std::string row, path, text; // the row's path, the path below it, the value's text
        std::size_t Bytes() const { return path.size() + text.size(); }
    };
    // The entry a set makes, or nothing when it must be written with its row: not strictly inside a
    // stored row, a removal, not in place (see JsonTree::SetsInPlace) or, with the entries `before`
    // it of the same write, too large beside the row. Called before the set reaches the view.
    std::optional<LogEntry> EntryFor(const PathSegments& root, const PathSegments& path, Json& value,
                                     const std::vector<LogEntry>& before) const;
    // Adds a write's entries of one row to the log; false when they would outgrow it (the row is
    // then to be written whole).
    bool AppendToLog(const std::vector<LogEntry>& entries);
    // Drops what is known of the logs of the rows at and below root; true when one held entries.
    bool ForgetLogs(const std::string& rootText);
    // The stored value at root: its rows with their log entries applied in order. An entry that no
    // longer applies is logged and passed over; the row stays as the entries before it left it. A
    // row that cannot be read (not JSON, past the depth bound) is set aside, and the rest is read.
    std::optional<Json> LoadSubtree(const PathSegments& root);
    // Moves a row out of tree_rows into tree_rows_unreadable, kept as it was for whoever can mend it,
    // so no later write replaces it and no later open trips over it; logs it and keeps the problem.
    void SetAside(const std::string& path, const std::string& reason);
    void LoadAll();
    void Notify(const std::vector<PathSegments>& changed);
    Snapshot LocalSnapshot(const PathSegments& path) const;
    std::int64_t ServerNow() const;
    std::int64_t DeviceNow() const;
    void StorePending(Pending& p);
    void ReplayStoredPending();
    static std::string EncodeSets(const Sets& sets);
    static Sets DecodeSets(const std::string& text);

    std::shared_ptr<Store> store_;
    Options options_;
    JsonTree tree_; // the local view: the store plus the writes still waiting to reach it
    ListenerRegistry listeners_;
    std::deque<Pending> pending_;
    struct RowLog {
        std::size_t rowBytes = 0; // of its stored text; 0: no row is stored
        std::size_t bytes = 0;    // of its entries' paths and values
        std::size_t count = 0;
    };
    std::map<std::string, RowLog> logs_; // the rows at RowDepth, by path, as the store holds them
    std::vector<std::string> problems_;
    bool online_ = true;
    bool persistence_ = true;
};

} // namespace services
