/*
 * Keeps a JSON tree in memory as the view that reads and listeners see, and mirrors it into SQL
 * tables through the store. An online write changes the view, stores the touched rows in one
 * transaction and then notifies; a small change below a big row goes to a log table instead of a
 * new dump of the row. An offline write changes the view and waits in a queue, which GoOnline
 * applies to the store in order before it reloads the view and completes the waiting tasks. The
 * view, the queue and the log counters share the store's recursive mutex.
 */
#include "services/database/EmbeddedDatabase.h"

#include <algorithm>
#include <set>

#include "common/DeviceClock.h"
#include "common/Json.h"
#include "common/LogSink.h"
#include "engine/Log.h"

namespace services {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The code travels as an int inside TaskError, so callers that hold an error from CheckPath or
// CheckValue cast it back to DatabaseError before they pass it here.
template <class T>
engine::Task<T> Fault(DatabaseError code, std::string message) {
    return engine::Task<T>::FromError(std::move(message), static_cast<int>(code));
}

// Rejects what no database path or value may hold; nothing when the write may go on.
std::optional<engine::TaskError> CheckPath(const PathSegments& path) {
    // This test comes before the key rule because ".info" holds a dot: the other way round, a
    // write there would be answered with InvalidKey instead of ReadOnlyPath.
    if (JsonTree::IsInfoPath(path))
        return engine::TaskError{"The path " + JsonTree::Join(path) +
                                     " is reported by the client and cannot be written",
                                 static_cast<int>(DatabaseError::ReadOnlyPath)};
    if (auto bad = JsonTree::BadKeyIn(path))
        return engine::TaskError{"Invalid key \"" + *bad + "\" in path \"" + JsonTree::Join(path) +
                                     "\": keys must be non-empty UTF-8 and hold none of . # $ [ ] /",
                                 static_cast<int>(DatabaseError::InvalidKey)};
    return std::nullopt;
}

std::optional<engine::TaskError> CheckValue(const Json& value) {
    // First: the key walk below recurses, as every later copy and dump of the value would.
    if (common::NestsTooDeep(value))
        return engine::TaskError{"The value nests deeper than " + std::to_string(common::kMaxJsonDepth) + " levels",
                                 static_cast<int>(DatabaseError::InvalidJson)};
    if (auto bad = JsonTree::BadKeyIn(value))
        return engine::TaskError{"Invalid key \"" + *bad +
                                     "\" in the value: keys must be non-empty UTF-8 and hold none of . # $ [ ] /",
                                 static_cast<int>(DatabaseError::InvalidKey)};
    return std::nullopt;
}

// The row that holds a path: its first RowDepth segments, or the path itself when shorter.
PathSegments RootOf(const PathSegments& path) {
    // min keeps the end iterator inside a path shorter than RowDepth. The empty path gives an
    // empty root, which later code takes to mean the whole table.
    return PathSegments(path.begin(), path.begin() + std::min(path.size(), EmbeddedDatabase::RowDepth));
}

// A text that is not UTF-8 cannot be written as it is: it becomes U+FFFD in the value too, so the
// view reads as the store does.
template <class Dump>
auto DumpValid(Json& value, const Dump& dump) {
    // `dump` may run twice, so it must start from nothing each time. TextUpTo does so by making
    // its string inside the callable; text left from a failed first run would otherwise stand in
    // front of the second.
    try {
        return dump();
    } catch (const Json::type_error&) {
        // nlohmann's dump throws type_error on text that is not UTF-8. The mended text is parsed
        // back into the caller's value, so the change shows wherever that value lives, a node of
        // the view included.
        value = Json::parse(common::DumpCompact(value));
        return dump();
    }
}

// A sink for the nlohmann serializer that throws as soon as the text would pass the limit. A text
// of exactly `limit` bytes still fits. The base class belongs to the library's detail namespace,
// which is not its public interface, so check this class when the library is upgraded.
class LimitedText final : public nlohmann::detail::output_adapter_protocol<char> {
public:
    // Not a Json::type_error, so DumpValid cannot mistake a full buffer for bad UTF-8 and start
    // the dump again.
    struct Full {};
    LimitedText(std::string& text, std::size_t limit) : text_(text), limit_(limit) {}
    void write_character(char c) override {
        if (text_.size() >= limit_) throw Full{};
        text_.push_back(c);
    }
    void write_characters(const char* s, std::size_t length) override {
        if (text_.size() + length > limit_) throw Full{};
        text_.append(s, length);
    }

private:
    std::string& text_;
    std::size_t limit_;
};

// The value's text if it holds at most `limit` bytes, else nothing: a set too large for the log
// stops being dumped as soon as that shows, rather than dumped whole and then dropped for its row's
// dump.
std::optional<std::string> TextUpTo(Json& value, std::size_t limit) {
    return DumpValid(value, [&]() -> std::optional<std::string> {
        std::string text;
        try {
            nlohmann::detail::serializer<Json> writer(std::make_shared<LimitedText>(text, limit), ' ');
            // Neither pretty-printed nor escaped to ASCII: the same compact form that dump() gives
            // a row, so the sizes of entries and rows can be compared.
            writer.dump(value, false, false, 0);
            return text;
        } catch (const LimitedText::Full&) {
            return std::nullopt;
        }
    });
}

// Takes the value by non-const reference because DumpValid may replace it with its mended form.
std::string RowText(Json& value) {
    return DumpValid(value, [&] { return value.dump(); });
}

// The rows of a subtree: nodes at RowDepth carry their whole value; shallower objects split.
void EmitRows(const PathSegments& path, Json& value, std::vector<std::pair<std::string, std::string>>& rows) {
    // If RowDepth were 2, {"users":{"42":{"coins":5}},"motd":"hi"} at the root would give the rows
    // users/42 = {"coins":5} and motd = "hi". Scalars, arrays and empty objects above RowDepth
    // cannot split, so they become leaf rows at their own shorter path.
    if (path.size() < EmbeddedDatabase::RowDepth && value.is_object() && !value.empty()) {
        for (auto& [key, child] : value.get_ref<Json::object_t&>()) {
            PathSegments childPath = path;
            childPath.push_back(key);
            EmitRows(childPath, child, rows);
        }
        return;
    }
    if (path.empty()) return; // an empty root holds no row
    rows.emplace_back(JsonTree::Join(path), RowText(value));
}

// For "users/" the bound is "users0", as '0' follows '/' in ASCII: the range from "users/" up to
// it takes in "users/42" but neither "users" nor "users-old". The prefix must not be empty, since
// its last character is replaced; callers handle the root on their own.
std::string UpperBound(const std::string& prefixWithSlash) {
    std::string upper = prefixWithSlash;
    upper.back() = '/' + 1; // every "prefix/..." sorts below "prefix0"
    return upper;
}

// A row may hold entries of this many bytes before it is dumped again: a set goes to the log only
// while its text is at most a quarter of the row's, and the row is compacted once its entries
// pass its own size, or this many of them (a bound on what an open replays).
constexpr std::size_t kLogShare = 4;
constexpr std::size_t kMaxLogEntries = 1024;

// Whether a row path is root or below it ("" holds all).
bool InSubtree(const std::string& rootText, const std::string& path) {
    // The test for a slash after the prefix keeps "users2/7" out of the subtree of "users".
    return rootText.empty() || path == rootText ||
           (path.size() > rootText.size() && path.compare(0, rootText.size(), rootText) == 0 &&
            path[rootText.size()] == '/');
}

} // namespace

EmbeddedDatabase::EmbeddedDatabase(std::shared_ptr<Store> store) : EmbeddedDatabase(std::move(store), Options{}) {}

EmbeddedDatabase::EmbeddedDatabase(std::shared_ptr<Store> store, Options options)
    : store_(std::move(store)), options_(std::move(options)) {
    // The order of the steps below matters. The tables must exist before anything reads them, and
    // writes queued by an earlier run must be in the store before LoadAll builds the view from it.
    Lock lock(store_->Mutex());
    store_->Execute("CREATE TABLE IF NOT EXISTS tree_rows (path TEXT NOT NULL UNIQUE, value TEXT NOT NULL)");
    store_->Execute(
        "CREATE TABLE IF NOT EXISTS tree_pending (seq INTEGER PRIMARY KEY AUTOINCREMENT, sets TEXT NOT NULL)");
    store_->Execute("CREATE TABLE IF NOT EXISTS tree_patches (seq INTEGER PRIMARY KEY, row TEXT NOT NULL, "
                    "path TEXT NOT NULL, value TEXT NOT NULL)");
    store_->Execute("CREATE TABLE IF NOT EXISTS tree_rows_unreadable (path TEXT NOT NULL, value TEXT NOT NULL, "
                    "reason TEXT NOT NULL)");
    ReplayStoredPending();
    LoadAll();
}

std::int64_t EmbeddedDatabase::ServerNow() const {
    // With no clocks in the options, this and DeviceNow both read the device clock, so the
    // reported offset stays at about 0.
    return options_.serverClockMs ? options_.serverClockMs() : common::DeviceClock::NowUnixMilliseconds();
}

std::int64_t EmbeddedDatabase::DeviceNow() const {
    return options_.deviceClockMs ? options_.deviceClockMs() : common::DeviceClock::NowUnixMilliseconds();
}

bool EmbeddedDatabase::IsOnline() const {
    Lock lock(store_->Mutex());
    return online_;
}

std::size_t EmbeddedDatabase::PendingWrites() const {
    Lock lock(store_->Mutex());
    return pending_.size();
}

// Takes no lock itself although it reads online_ and tree_: Read, Listen and the callers of Notify
// hold it.
Snapshot EmbeddedDatabase::LocalSnapshot(const PathSegments& path) const {
    if (JsonTree::IsInfoPath(path)) {
        // The .info values are worked out on each call and stored nowhere. An .info path other
        // than the two below reads as absent. A server clock 500 ms ahead of the device gives
        // "500", one behind gives a negative number.
        Snapshot s{JsonTree::Join(path), false, "null"};
        if (path.size() == 2 && path[1] == "connected") {
            s.exists = true;
            s.json = online_ ? "true" : "false";
        } else if (path.size() == 2 && path[1] == "serverTimeOffset") {
            s.exists = true;
            s.json = std::to_string(ServerNow() - DeviceNow());
        }
        return s;
    }
    return tree_.SnapshotAt(path);
}

engine::Task<Snapshot> EmbeddedDatabase::Read(std::string_view path) {
    const auto segments = JsonTree::Split(path);
    // Info paths skip CheckPath, which would refuse them as read-only although they may be read.
    if (!JsonTree::IsInfoPath(segments))
        if (auto bad = CheckPath(segments)) return Fault<Snapshot>(DatabaseError(bad->code), bad->message);
    Lock lock(store_->Mutex());
    try {
        return engine::Task<Snapshot>::FromResult(LocalSnapshot(segments));
    } catch (const std::exception& e) {
        return Fault<Snapshot>(DatabaseError::Failed,
                               "The value at \"" + JsonTree::Join(segments) + "\" cannot be read: " + e.what());
    }
}

engine::Task<void> EmbeddedDatabase::WriteJson(std::string_view path, std::string_view json) {
    auto segments = JsonTree::Split(path);
    // Write checks the path again. Checking it here as well reports a bad path ahead of a bad text
    // and spares parsing a value that has nowhere to go.
    if (auto bad = CheckPath(segments)) return Fault<void>(DatabaseError(bad->code), bad->message);
    Json value;
    try {
        value = common::ParseJson(json, "The value written to \"" + JsonTree::Join(segments) + "\"");
    } catch (const common::JsonFormatError& e) {
        return Fault<void>(DatabaseError::InvalidJson, e.what());
    }
    return Write(path, std::move(value));
}

engine::Task<void> EmbeddedDatabase::Write(std::string_view path, Json value) {
    auto segments = JsonTree::Split(path);
    if (auto bad = CheckPath(segments)) return Fault<void>(DatabaseError(bad->code), bad->message);
    if (auto bad = CheckValue(value)) return Fault<void>(DatabaseError(bad->code), bad->message);
    Sets sets;
    sets.emplace_back(std::move(segments), std::move(value));
    return Submit(std::move(sets));
}

// A removal is the write of null, so it goes through the same checks, queue and notification as a
// write does.
engine::Task<void> EmbeddedDatabase::Remove(std::string_view path) { return WriteJson(path, "null"); }

engine::Task<void> EmbeddedDatabase::Update(std::string_view path, const Json& children) {
    const auto base = JsonTree::Split(path);
    if (auto bad = CheckPath(base)) return Fault<void>(DatabaseError(bad->code), bad->message);
    if (!children.is_object())
        return Fault<void>(DatabaseError::InvalidJson,
                           "An update of \"" + JsonTree::Join(base) + "\" needs an object of children");
    // The sets are gathered and checked in full before Submit sees them, so one bad child refuses
    // the update with nothing applied. With base "users/42", the member "stats/wins" becomes the
    // path users/42/stats/wins.
    Sets sets;
    for (const auto& [key, value] : children.items()) {
        PathSegments full = base;
        for (auto& s : JsonTree::Split(key)) full.push_back(std::move(s));
        // A name such as "" or "/" adds no segment. Let through, it would address the base itself
        // and replace everything below it.
        if (full.size() == base.size())
            return Fault<void>(DatabaseError::InvalidKey,
                               "Invalid key \"" + key + "\" in an update of \"" + JsonTree::Join(base) + "\"");
        if (auto bad = CheckPath(full)) return Fault<void>(DatabaseError(bad->code), bad->message);
        if (auto bad = CheckValue(value)) return Fault<void>(DatabaseError(bad->code), bad->message);
        sets.emplace_back(std::move(full), value);
    }
    // An empty object changes nothing, so the task completes at once, even offline, rather than
    // waiting in the queue.
    if (sets.empty()) return engine::Task<void>::FromResult();
    return Submit(std::move(sets));
}

engine::Task<void> EmbeddedDatabase::Submit(Sets sets) {
    Lock lock(store_->Mutex());
    std::vector<PathSegments> changed;
    // The paths are copied out first because the sets are moved away before Notify needs them.
    for (const auto& [path, value] : sets) changed.push_back(path);
    if (online_) {
        // The clock is read once, so timestamp placeholders across the children of one update all
        // get the same time.
        const auto now = ServerNow();
        for (auto& [path, value] : sets) JsonTree::Prepare(value, now);
        try {
            // On failure this has already put the view back before it throws, which is why the
            // fault below is returned without notifying listeners.
            ApplyInPlace(std::move(sets));
        } catch (const StoreError& e) {
            return Fault<void>(DatabaseError::Storage, e.what());
        }
        Notify(changed);
        return engine::Task<void>::FromResult();
    }
    // Offline: the local view moves now, with the server's time estimated from the last offset.
    const auto estimate = ServerNow();
    // `path` and `value` are copies on purpose: only the view gets the estimated time. The queued
    // sets keep their placeholders, so that GoOnline can fill in the server's time at the moment
    // it applies them. With a reference here the estimate would be stored for good.
    for (auto [path, value] : sets) {
        JsonTree::Prepare(value, estimate);
        tree_.Set(path, std::move(value));
    }
    // A seq of 0 means that the write has no row in tree_pending; StorePending fills in the real
    // number. The task stays open until GoOnline settles it.
    Pending p{0, std::move(sets), std::make_shared<engine::TaskSource<void>>()};
    auto task = p.source->GetTask();
    if (persistence_) {
        try {
            StorePending(p);
        } catch (const StoreError&) {
            // Still queued in memory: it reaches the store on reconnect, only not across a restart.
        }
    }
    pending_.push_back(std::move(p));
    Notify(changed);
    return task;
}

engine::Task<bool> EmbeddedDatabase::UpdateIf(std::string_view path, UpdateDecision decide) {
    auto segments = JsonTree::Split(path);
    if (auto bad = CheckPath(segments)) return Fault<bool>(DatabaseError(bad->code), bad->message);
    // Held from here until the write is applied, so no other write can slip in between what
    // `decide` sees and what is stored. The callback runs under this lock and should be quick.
    Lock lock(store_->Mutex());
    if (!online_)
        return Fault<bool>(DatabaseError::Offline,
                           "A conditional update of \"" + JsonTree::Join(segments) + "\" needs the server");
    std::optional<Json> next;
    try {
        next = decide(tree_.SnapshotAt(segments)); // online, the view is the store
    } catch (const std::exception& e) {
        return Fault<bool>(DatabaseError::Failed, std::string("The update decision failed: ") + e.what());
    }
    // No value and a null value differ: nullopt declines and answers false, while a JSON null goes
    // on as a removal and answers true.
    if (!next) return engine::Task<bool>::FromResult(false);
    if (auto bad = CheckValue(*next)) return Fault<bool>(DatabaseError(bad->code), bad->message);
    JsonTree::Prepare(*next, ServerNow());
    Sets sets;
    sets.emplace_back(segments, std::move(*next));
    try {
        ApplyInPlace(std::move(sets));
    } catch (const StoreError& e) {
        return Fault<bool>(DatabaseError::Storage, e.what());
    }
    Notify({segments});
    return engine::Task<bool>::FromResult(true);
}

namespace {

// The row roots the sets touch, none below another.
std::vector<PathSegments> RootsOf(const std::vector<std::pair<PathSegments, Json>>& sets) {
    std::vector<PathSegments> roots;
    for (const auto& [path, value] : sets) roots.push_back(RootOf(path));
    // unique drops only neighbours that are equal, so several sets in the same row need the sort
    // to come down to one root.
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    std::erase_if(roots, [&](const PathSegments& r) {
        return std::any_of(roots.begin(), roots.end(), [&](const PathSegments& other) {
            return other.size() < r.size() && JsonTree::IsPrefix(other, r);
        });
    });
    return roots;
}

} // namespace

// Goes over the sets twice in effect: first each one is tried for the log and put into the view,
// then each root is stored, either by its entries or by a dump taken from the finished view.
void EmbeddedDatabase::ApplyInPlace(Sets sets) {
    const auto roots = RootsOf(sets);
    // The log entries of each row all of whose sets may go to the log; the others are dumped whole.
    std::map<PathSegments, std::vector<LogEntry>> logged;
    std::set<PathSegments> whole;
    for (auto& [path, value] : sets) {
        const PathSegments root = RootOf(path);
        if (!whole.count(root)) {
            auto& entries = logged[root];
            // Must run before the set below: EntryFor judges the place in the tree as it stands
            // before this value, and the value is moved away afterwards. It may also mend the
            // value's text, so the view receives what the log holds.
            if (auto entry = EntryFor(root, path, value, entries)) {
                entries.push_back(std::move(*entry));
            } else {
                // One set that cannot be logged sends the whole row to a dump. The entries
                // gathered so far are dropped, as the dump is taken after the loop and holds their
                // changes too.
                logged.erase(root);
                whole.insert(root);
            }
        }
        tree_.Set(path, std::move(value));
    }
    try {
        // A single transaction covers all roots, so an update of several children is stored
        // completely or not at all.
        Store::Transaction tx(*store_);
        for (const auto& root : roots) {
            // The const is cast away because writing a row may mend text that is not UTF-8 in the
            // node itself.
            Json* node = const_cast<Json*>(tree_.Find(root)); // our own view
            if (auto found = logged.find(root); found != logged.end() && AppendToLog(found->second)) continue;
            // A null pointer tells WriteRows to delete without inserting: either the sets removed
            // this node, or the whole tree is now empty.
            WriteRows(root, node && !(root.empty() && node->empty()) ? node : nullptr);
        }
        tx.Commit();
    } catch (const StoreError&) {
        // Nothing of a write that did not reach the store stays in the view, nor in what is known of
        // the rows' logs (should the read back fail too, those rows are written whole next).
        for (const auto& root : roots) ForgetLogs(JsonTree::Join(root));
        try {
            // LoadSubtree also counts the logs anew from what is stored. A root with nothing
            // stored gives null, which takes the node out of the view.
            for (const auto& root : roots) tree_.Set(root, LoadSubtree(root).value_or(Json()));
        } catch (const StoreError&) {}
        // Rethrows the error of the write itself; one raised while reading back was caught in the
        // inner block.
        throw;
    }
}

std::optional<EmbeddedDatabase::LogEntry> EmbeddedDatabase::EntryFor(const PathSegments& root, const PathSegments& path,
                                                                     Json& value,
                                                                     const std::vector<LogEntry>& before) const {
    // An entry needs a whole row to lean on and a place strictly below it. Nulls are kept out
    // because LoadSubtree skips a stored entry whose value is null.
    if (root.size() != RowDepth || path.size() == root.size() || value.is_null() || !tree_.SetsInPlace(path))
        return std::nullopt;
    const auto log = logs_.find(JsonTree::Join(root));
    // A size of 0 means no stored row is known at this path, so there is nothing an entry could be
    // replayed onto.
    if (log == logs_.end() || log->second.rowBytes == 0) return std::nullopt;
    std::string below = JsonTree::Join(PathSegments(path.begin() + RowDepth, path.end()));
    std::size_t used = below.size();
    for (const auto& entry : before) used += entry.Bytes();
    // A row of 4000 bytes allows 1000 for one write. If earlier sets of that write count 300 and
    // the path below the row is "items/3" (7 bytes), the value may take up to 693.
    const std::size_t budget = log->second.rowBytes / kLogShare;
    // Also guards the subtraction below: the sizes are unsigned, so a `used` above the budget
    // would wrap round to a huge limit.
    if (used >= budget) return std::nullopt;
    auto text = TextUpTo(value, budget - used);
    if (!text) return std::nullopt;
    return LogEntry{log->first, std::move(below), std::move(*text)};
}

// Expects at least one entry, all of the same row. When it returns false nothing was written or
// counted, and the caller falls back to WriteRows.
bool EmbeddedDatabase::AppendToLog(const std::vector<LogEntry>& entries) {
    RowLog& log = logs_.at(entries.front().row);
    std::size_t bytes = 0;
    for (const auto& entry : entries) bytes += entry.Bytes();
    // A row of 4000 bytes with 3900 in its log refuses an entry of 150, as 4050 is more than the
    // row. An entry that brings the count to exactly 1024 still goes in.
    if (log.bytes + bytes > log.rowBytes || log.count + entries.size() > kMaxLogEntries) return false;
    // One statement inserts all the entries: the second adds (?4, ?5, ?6), and the cap above keeps
    // it within 3072 parameters. seq is left out, so SQLite numbers the entries upwards, and a
    // load replays them in that order.
    std::string sql = "INSERT INTO tree_patches (row, path, value) VALUES (?1, ?2, ?3)";
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const auto n = 3 * i;
        sql += ", (?" + std::to_string(n + 1) + ", ?" + std::to_string(n + 2) + ", ?" + std::to_string(n + 3) + ")";
    }
    Store::Statement insert(*store_, sql);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int n = static_cast<int>(3 * i);
        insert.Bind(n + 1, entries[i].row).Bind(n + 2, entries[i].path).Bind(n + 3, entries[i].text);
    }
    insert.Run();
    // Counted only after the insert has run, so a throwing statement leaves the counters as they
    // were.
    log.bytes += bytes;
    log.count += entries.size();
    return true;
}

// Works from the stored values, not from the view: during a reconnect the view already holds later
// queued writes and estimated times, which must not be stored with this one.
void EmbeddedDatabase::ApplyToStore(Sets sets, const std::function<void()>& alsoRun) {
    Store::Transaction tx(*store_);
    for (const auto& root : RootsOf(sets)) {
        // The new value of the root: its stored value with the sets below it applied in order. A set
        // at the root itself as the first to touch it needs no stored value at all.
        JsonTree scratch;
        // The search cannot come up empty, because each root was derived from one of these sets.
        auto first =
            std::find_if(sets.begin(), sets.end(), [&](const auto& s) { return JsonTree::IsPrefix(root, s.first); });
        if (first->first.size() != root.size())
            if (auto base = LoadSubtree(root)) scratch.Set(root, std::move(*base));
        for (auto& [path, value] : sets)
            if (JsonTree::IsPrefix(root, path)) scratch.Set(path, std::move(value)); // roots are disjoint
        Json* node = const_cast<Json*>(scratch.Find(root));
        WriteRows(root, node && !(root.empty() && node->empty()) ? node : nullptr);
    }
    // Runs inside the transaction. The queue row is thus deleted together with the write it
    // describes, and a crash can neither apply the write twice nor lose it.
    if (alsoRun) alsoRun();
    tx.Commit();
}

void EmbeddedDatabase::WriteRows(const PathSegments& root, Json* value) {
    const std::string rootText = JsonTree::Join(root);
    std::vector<std::pair<std::string, std::string>> rows;
    if (value) EmitRows(root, *value, rows);
    // Rows are loaded in rowid order, which so keeps the order members first appeared in. Rows
    // at or below the root that stay are updated in place; those the new value lacks go, and
    // so does a leaf row above the root that the new value turns into a parent. The first new
    // row takes the place (rowid) of the first row that went, so a leaf that became a parent,
    // or the reverse, keeps its place among its siblings.
    std::set<std::string> keep;
    for (const auto& row : rows) keep.insert(row.first);
    std::set<std::string> existing;
    std::vector<std::pair<std::int64_t, std::string>> gone;
    // Skipped for a removal: taking away users/42 must leave a leaf stored at "users" alone, while
    // writing a value there turns "users" into an object and its leaf row has to go.
    if (value)
        for (std::size_t k = 1; k < root.size(); ++k) {
            Store::Statement s(*store_, "SELECT rowid, path FROM tree_rows WHERE path = ?1");
            s.Bind(1, JsonTree::Join(root, k));
            if (s.Step()) gone.emplace_back(s.Int(0), s.Text(1));
        }
    {
        Store::Statement s(
            *store_, root.empty() ? "SELECT rowid, path FROM tree_rows"
                                  : "SELECT rowid, path FROM tree_rows WHERE path = ?1 OR (path >= ?2 AND path < ?3)");
        if (!root.empty()) s.Bind(1, rootText).Bind(2, rootText + "/").Bind(3, UpperBound(rootText + "/"));
        while (s.Step()) {
            if (keep.count(s.Text(1))) existing.insert(s.Text(1));
            else gone.emplace_back(s.Int(0), s.Text(1));
        }
    }
    std::optional<std::int64_t> freed;
    for (const auto& [rowid, path] : gone) {
        Store::Statement(*store_, "DELETE FROM tree_rows WHERE rowid = ?1").Bind(1, rowid).Run();
        // The lowest rowid wins. If rows 5 (a/x) and 7 (a/y) go because "a" becomes a leaf, "a" is
        // inserted as row 5 rather than at the end.
        if (!freed || rowid < *freed) freed = rowid;
    }
    for (const auto& [path, json] : rows) {
        // The upsert changes the value and keeps the rowid of a row that stays. INSERT OR REPLACE
        // would delete it and give it a new rowid, moving the member to the end.
        Store::Statement s(*store_, "INSERT INTO tree_rows (rowid, path, value) VALUES (?1, ?2, ?3) "
                                    "ON CONFLICT(path) DO UPDATE SET value = excluded.value");
        // A row that already exists keeps its own rowid, so the freed one is saved for the first
        // row that is really new. A null rowid lets SQLite choose the next.
        if (freed && !existing.count(path)) {
            s.Bind(1, *freed);
            freed.reset();
        } else {
            s.BindNull(1);
        }
        s.Bind(2, path).Bind(3, json).Run();
    }
    // The rows now hold all their entries said.
    if (ForgetLogs(rootText)) {
        Store::Statement s(*store_, root.empty()
                                        ? "DELETE FROM tree_patches"
                                        : "DELETE FROM tree_patches WHERE row = ?1 OR (row >= ?2 AND row < ?3)");
        if (!root.empty()) s.Bind(1, rootText).Bind(2, rootText + "/").Bind(3, UpperBound(rootText + "/"));
        s.Run();
    }
    // Slashes plus one is the number of segments: "users/42" has 2. Only rows at RowDepth get a
    // size here, and it is this size that lets EntryFor log later changes below them.
    for (const auto& [path, json] : rows)
        if (std::count(path.begin(), path.end(), '/') + 1 == RowDepth) logs_[path].rowBytes = json.size();
}

// Drops the counters in memory and leaves the table alone. The result says whether a dropped
// counter had entries, which is what WriteRows decides its delete by.
bool EmbeddedDatabase::ForgetLogs(const std::string& rootText) {
    bool entries = false;
    auto it = rootText.empty() ? logs_.begin() : logs_.lower_bound(rootText);
    const auto end = rootText.empty() ? logs_.end() : logs_.lower_bound(UpperBound(rootText + "/"));
    while (it != end) {
        // The key range also takes in names that sort between the root and its children, such as
        // "users-old" between "users" and "users/1", because '-' comes before '/'. Those are
        // stepped over.
        if (!InSubtree(rootText, it->first)) {
            ++it;
            continue;
        }
        entries = entries || it->second.count;
        it = logs_.erase(it);
    }
    return entries;
}

std::optional<Json> EmbeddedDatabase::LoadSubtree(const PathSegments& root) {
    const std::string rootText = JsonTree::Join(root);
    const auto bindRoot = [&](Store::Statement& s) {
        if (!root.empty()) s.Bind(1, rootText).Bind(2, rootText + "/").Bind(3, UpperBound(rootText + "/"));
    };
    JsonTree scratch;
    std::map<std::string, RowLog> logs;
    // Gathered while reading and handled after the loops, so that SetAside does not delete from
    // tree_rows while a statement is still stepping through it.
    std::vector<std::pair<std::string, std::string>> unreadable; // path, reason
    bool any = false;
    {
        Store::Statement s(*store_, root.empty() ? "SELECT path, value FROM tree_rows ORDER BY rowid"
                                                 : "SELECT path, value FROM tree_rows WHERE path = ?1 OR "
                                                   "(path >= ?2 AND path < ?3) ORDER BY rowid");
        bindRoot(s);
        while (s.Step()) {
            const std::string path = s.Text(0), text = s.Text(1);
            Json value;
            try {
                value = common::ParseJson(text, "its value");
            } catch (const common::JsonFormatError& e) {
                unreadable.emplace_back(path, e.what());
                continue;
            }
            auto segments = JsonTree::Split(path);
            if (segments.size() == RowDepth) logs[path].rowBytes = text.size();
            scratch.Set(segments, std::move(value));
            any = true;
        }
    }
    {
        Store::Statement s(*store_, root.empty() ? "SELECT row, path, value FROM tree_patches ORDER BY seq"
                                                 : "SELECT row, path, value FROM tree_patches WHERE row = ?1 OR "
                                                   "(row >= ?2 AND row < ?3) ORDER BY seq");
        bindRoot(s);
        while (s.Step()) {
            const std::string row = s.Text(0), below = s.Text(1), text = s.Text(2);
            // Counted before the entry is judged. A skipped entry still takes room in the table,
            // and a count above zero is what makes the next whole write of the row delete it.
            RowLog& log = logs[row];
            log.bytes += below.size() + text.size();
            ++log.count;
            PathSegments path = JsonTree::Split(row);
            const bool isRow = path.size() == RowDepth;
            for (auto& segment : JsonTree::Split(below)) path.push_back(std::move(segment));
            Json value;
            std::string fault;
            try {
                value = common::ParseJson(text, "its value");
                if (value.is_null()) fault = "its value is null";
                else if (!isRow || path.size() == RowDepth || !scratch.SetsInPlace(path))
                    fault = "its place is not in the row";
            } catch (const common::JsonFormatError& e) {
                fault = e.what();
            }
            if (!fault.empty()) {
                // The row stays as the entries before this one left it; the next whole write of the
                // row drops the entry.
                engine::Log::Error("Skipped a stored change of \"" + row + "\" at \"" + below + "\": " + fault);
                continue;
            }
            // Applied in seq order on top of the rows loaded above, so for two entries at the same
            // place the later one stands.
            scratch.Set(path, std::move(value));
        }
    }
    for (const auto& [path, reason] : unreadable) SetAside(path, reason);
    // The old counters must go before the merge: map::merge leaves keys that are already present
    // untouched, so stale sizes would win over those just read.
    ForgetLogs(rootText);
    logs_.merge(logs);
    if (!any) return std::nullopt;
    if (const Json* node = scratch.Find(root)) return *node;
    return std::nullopt;
}

void EmbeddedDatabase::SetAside(const std::string& path, const std::string& reason) {
    const std::string problem = "The stored value at \"" + path + "\" cannot be read (" + reason +
                                "); it is kept aside in the store's table tree_rows_unreadable";
    // The copy selects from the row that the next statement deletes, so it has to come first. With
    // the row gone from tree_rows, a later load does not report it again.
    Store::Statement keep(*store_, "INSERT INTO tree_rows_unreadable (path, value, reason) "
                                   "SELECT path, value, ?2 FROM tree_rows WHERE path = ?1");
    keep.Bind(1, path).Bind(2, reason).Run();
    Store::Statement drop(*store_, "DELETE FROM tree_rows WHERE path = ?1");
    drop.Bind(1, path).Run();
    engine::Log::Error(problem);
    problems_.push_back(problem);
}

std::vector<std::string> EmbeddedDatabase::Problems() const {
    Lock lock(store_->Mutex());
    return problems_;
}

void EmbeddedDatabase::LoadAll() {
    // The empty path loads every row and so rebuilds the counters of all logs too. An empty store
    // gives null for the whole view.
    auto all = LoadSubtree({});
    tree_.Set({}, all ? std::move(*all) : Json());
}

// Call it under the lock and after the view has changed: the listeners get a function that takes
// snapshots from the current view, not values collected beforehand.
void EmbeddedDatabase::Notify(const std::vector<PathSegments>& changed) {
    listeners_.Changed(changed, [this](const PathSegments& p) { return LocalSnapshot(p); });
}

ListenerId EmbeddedDatabase::Listen(std::string_view path, ValueCallback callback, engine::Executor* executor) {
    const auto segments = JsonTree::Split(path);
    // Held over both the snapshot and Add, so no change can fall between the first value a
    // listener gets and the changes it hears of afterwards.
    Lock lock(store_->Mutex());
    if (!JsonTree::IsInfoPath(segments))
        if (auto bad = CheckPath(segments)) {
            // A listener on a path no value can have ends at once with the reason.
            auto id = listeners_.Add(segments, std::move(callback), executor ? executor : options_.delivery,
                                     Snapshot{JsonTree::Join(segments), false, "null"});
            listeners_.Fail(segments, bad->message);
            return id;
        }
    return listeners_.Add(segments, std::move(callback), executor ? executor : options_.delivery,
                          LocalSnapshot(segments));
}

void EmbeddedDatabase::Unlisten(ListenerId id) { listeners_.Remove(id); }

void EmbeddedDatabase::GoOffline() {
    Lock lock(store_->Mutex());
    if (!online_) return;
    online_ = false;
    Notify({JsonTree::Split(ConnectedPath)});
}

void EmbeddedDatabase::GoOnline() {
    // Results are collected here and handed out after the lock is released, so code that continues
    // from a task does not run inside the locked replay.
    std::vector<std::pair<std::shared_ptr<engine::TaskSource<void>>, std::optional<engine::TaskError>>> outcomes;
    {
        Lock lock(store_->Mutex());
        if (online_) return;
        online_ = true;
        // Remembered now, because the loop empties the queue and the reload below is needed only
        // if something was replayed.
        const bool replayed = !pending_.empty();
        while (!pending_.empty()) {
            Pending p = std::move(pending_.front());
            pending_.pop_front();
            Sets resolved = p.sets;
            // Read anew for each queued write: placeholders get the time at which the server takes
            // the write, not the time at which it was queued.
            const auto now = ServerNow();
            for (auto& [path, value] : resolved) JsonTree::Prepare(value, now);
            const auto seq = p.seq;
            try {
                ApplyToStore(std::move(resolved), [&] {
                    if (seq) Store::Statement(*store_, "DELETE FROM tree_pending WHERE seq = ?1").Bind(1, seq).Run();
                });
                outcomes.emplace_back(p.source, std::nullopt);
            } catch (const StoreError& e) {
                // Dropped, not retried for ever: the caller learns it from the task.
                try {
                    if (seq) Store::Statement(*store_, "DELETE FROM tree_pending WHERE seq = ?1").Bind(1, seq).Run();
                } catch (const StoreError&) {}
                outcomes.emplace_back(p.source, engine::TaskError{e.what(), static_cast<int>(DatabaseError::Storage)});
            }
        }
        if (replayed) {
            // The store is the truth now (server times resolved, failed writes gone): the view follows.
            try {
                LoadAll();
            } catch (const StoreError&) {}
            // The root stands for every path: a replay may change times anywhere and take back
            // writes that failed.
            Notify({PathSegments{}});
        }
        Notify({JsonTree::Split(ConnectedPath), JsonTree::Split(ServerTimeOffsetPath)});
    }
    for (auto& [source, error] : outcomes) {
        if (error) source->SetError(error->message, error->code);
        else source->SetResult();
    }
}

void EmbeddedDatabase::SetPersistenceEnabled(bool enabled) {
    Lock lock(store_->Mutex());
    if (enabled == persistence_) return;
    persistence_ = enabled;
    try {
        if (!enabled) {
            // Stored copies go, while the writes stay queued in memory. Resetting seq to 0 keeps
            // GoOnline from deleting rows that are no longer there.
            store_->Execute("DELETE FROM tree_pending");
            for (auto& p : pending_) p.seq = 0;
        } else {
            // Stored from front to back, so the new seq numbers follow the order of the queue and
            // a later start replays them the same way.
            for (auto& p : pending_) StorePending(p);
        }
    } catch (const StoreError&) {
        // The flag holds either way; the queue in memory is unchanged.
    }
}

void EmbeddedDatabase::StorePending(Pending& p) {
    Store::Statement s(*store_, "INSERT INTO tree_pending (sets) VALUES (?1) RETURNING seq");
    s.Bind(1, EncodeSets(p.sets));
    if (s.Step()) p.seq = s.Int(0);
}

void EmbeddedDatabase::ReplayStoredPending() {
    // Writes left waiting by an earlier run that ended offline reach the store first, in order.
    std::vector<std::pair<std::int64_t, std::string>> rows;
    {
        // The rows are read into memory first, so this statement is finished before the loop below
        // deletes from the same table.
        Store::Statement s(*store_, "SELECT seq, sets FROM tree_pending ORDER BY seq");
        while (s.Step()) rows.emplace_back(s.Int(0), s.Text(1));
    }
    for (const auto& [seq, text] : rows) {
        const auto drop = [&, seq = seq] {
            Store::Statement(*store_, "DELETE FROM tree_pending WHERE seq = ?1").Bind(1, seq).Run();
        };
        Sets sets;
        try {
            sets = DecodeSets(text);
        } catch (const std::exception&) {
            // An entry that cannot be decoded is deleted so that it does not come up again at each
            // start; the entries after it are still applied.
            drop();
            continue;
        }
        const auto now = ServerNow();
        for (auto& [path, value] : sets) JsonTree::Prepare(value, now);
        // A StoreError is not caught here and leaves the constructor. The transaction was not
        // committed then, so the entry is still queued for the next start.
        ApplyToStore(std::move(sets), drop);
    }
}

std::string EmbeddedDatabase::EncodeSets(const Sets& sets) {
    Json list = Json::array();
    // Two sets are stored as [["users/42/coins",5],["users/42/name","Al"]]. An array of pairs
    // keeps their order and allows the same path twice, which an object keyed by path would not.
    for (const auto& [path, value] : sets) list.push_back(Json::array({JsonTree::Join(path), value}));
    return list.dump();
}

EmbeddedDatabase::Sets EmbeddedDatabase::DecodeSets(const std::string& text) {
    Sets sets;
    // at() and get() throw on an entry of the wrong shape, which ReplayStoredPending catches like
    // a text that does not parse.
    for (const auto& entry : common::ParseJson(text, "a stored pending write"))
        sets.emplace_back(JsonTree::Split(entry.at(0).get<std::string>()), entry.at(1));
    return sets;
}

} // namespace services
