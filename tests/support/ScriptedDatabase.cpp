/*
 * Plays the database from a JSON tree in memory, with faults, connection state and completion
 * times set by the test. A call notes itself in the journal, is checked against the fault rules,
 * works on the tree and hands its outcome to Finish, which completes the task at once or keeps it
 * for ReleaseHeld. Writes other than UpdateIf share Apply, and changed paths are passed on to the
 * listeners. The mutex is recursive because public methods call one another and completions can
 * run, and call back in, while it is held.
 */
#include "support/ScriptedDatabase.h"

namespace services {

using Lock = std::lock_guard<std::recursive_mutex>;

// The first rule added wins, and a rule covers its whole subtree: one on a/b also hits a/b/c, but
// not a. The pointer leads into rules_, so it holds only until that list changes.
const ScriptedDatabase::Rule* ScriptedDatabase::RuleFor(const PathSegments& path) const {
    for (const auto& r : rules_)
        if (JsonTree::IsPrefix(r.path, path)) return &r;
    return nullptr;
}

// Only the answer can be held back: by the time a caller gets here, the tree has been read or
// changed. A held write is therefore already visible to later reads.
template <class T>
engine::Task<T> ScriptedDatabase::Finish(std::function<void(engine::TaskSource<T>&)> complete) {
    auto source = std::make_shared<engine::TaskSource<T>>();
    auto task = source->GetTask();
    auto run = [source, complete = std::move(complete)] { complete(*source); };
    if (hold_) held_.push_back(std::move(run));
    else run();
    return task;
}

// The two info values come from fields and not from the tree, so they follow SetConnected and
// SetServerTimeOffset. Callers hold the lock.
Snapshot ScriptedDatabase::SnapshotLocked(const PathSegments& path) const {
    if (JsonTree::IsInfoPath(path) && path.size() == 2) {
        if (path[1] == "connected") return Snapshot{JsonTree::Join(path), true, connected_ ? "true" : "false"};
        if (path[1] == "serverTimeOffset") return Snapshot{JsonTree::Join(path), true, std::to_string(offset_)};
    }
    return tree_.SnapshotAt(path);
}

void ScriptedDatabase::NotifyLocked(const std::vector<PathSegments>& changed) {
    listeners_.Changed(changed, [this](const PathSegments& p) { return SnapshotLocked(p); });
}

engine::Task<Snapshot> ScriptedDatabase::Read(std::string_view path) {
    Lock lock(mutex_);
    const auto segments = JsonTree::Split(path);
    Note("read " + JsonTree::Join(segments));
    if (const Rule* r = RuleFor(segments)) {
        // Copied because a held completion may run after ClearFaults has emptied the list.
        const Rule rule = *r;
        return Finish<Snapshot>(
            [rule](auto& s) { rule.cancel ? s.SetCancelled() : s.SetError(rule.message, rule.code); });
    }
    // Taken now, so a held read later delivers the value from the time of the call, not of the
    // release.
    Snapshot snap = SnapshotLocked(segments);
    return Finish<Snapshot>([snap](auto& s) { s.SetResult(snap); });
}

// Checks all the paths before it writes the first, so a multi-path update is applied whole or not
// at all: with a rule on b, an update of a and b leaves a untouched as well.
engine::Task<void> ScriptedDatabase::Apply(const std::string& verb, const PathSegments& base,
                                           std::vector<std::pair<PathSegments, Json>> sets) {
    Note(verb + " " + JsonTree::Join(base));
    for (const auto& [path, value] : sets) {
        if (JsonTree::IsInfoPath(path))
            return Finish<void>(
                [](auto& s) { s.SetError("read-only path", static_cast<int>(DatabaseError::ReadOnlyPath)); });
        // Works on a copy, so that keys are judged in their prepared form while the original waits
        // for the second pass.
        Json prepared = value;
        JsonTree::Prepare(prepared, serverTime_);
        auto bad = JsonTree::BadKeyIn(path);
        if (!bad) bad = JsonTree::BadKeyIn(prepared);
        if (bad) {
            std::string message = "Invalid key \"" + *bad + "\"";
            return Finish<void>(
                [message](auto& s) { s.SetError(message, static_cast<int>(DatabaseError::InvalidKey)); });
        }
        if (const Rule* r = RuleFor(path)) {
            const Rule rule = *r;
            return Finish<void>(
                [rule](auto& s) { rule.cancel ? s.SetCancelled() : s.SetError(rule.message, rule.code); });
        }
    }
    std::vector<PathSegments> changed;
    for (auto& [path, value] : sets) {
        JsonTree::Prepare(value, serverTime_);
        tree_.Set(path, std::move(value));
        changed.push_back(path);
    }
    // Sent once, after the last path is set, so no listener is shown a half-applied update.
    NotifyLocked(changed);
    return Finish<void>([](auto& s) { s.SetResult(); });
}

engine::Task<void> ScriptedDatabase::WriteJson(std::string_view path, std::string_view json) {
    Lock lock(mutex_);
    const auto segments = JsonTree::Split(path);
    // With exceptions turned off, bad text yields a discarded value instead of a throw. Apply is
    // not reached then, so the journal entry is made here.
    Json value = Json::parse(json, nullptr, false);
    if (value.is_discarded()) {
        Note("write " + JsonTree::Join(segments));
        return Finish<void>([](auto& s) { s.SetError("not JSON", static_cast<int>(DatabaseError::InvalidJson)); });
    }
    return Apply("write", segments, {{segments, std::move(value)}});
}

engine::Task<void> ScriptedDatabase::Remove(std::string_view path) {
    Lock lock(mutex_);
    const auto segments = JsonTree::Split(path);
    // A removal is a write of null.
    return Apply("remove", segments, {{segments, Json()}});
}

// Keys may themselves be paths: base users/7 with key a/b sets users/7/a/b. Children that are not
// an object give an empty list, which changes nothing and still succeeds.
engine::Task<void> ScriptedDatabase::Update(std::string_view path, const Json& children) {
    Lock lock(mutex_);
    const auto base = JsonTree::Split(path);
    std::vector<std::pair<PathSegments, Json>> sets;
    if (children.is_object())
        for (const auto& [key, value] : children.items()) {
            PathSegments full = base;
            for (auto& s : JsonTree::Split(key)) full.push_back(std::move(s));
            sets.emplace_back(std::move(full), value);
        }
    return Apply("update", base, std::move(sets));
}

// The decision runs under the lock, so no other thread can change the value between the read and
// the write. An empty decision leaves the tree alone and gives false. Unlike Apply, this needs the
// connection, and a fault rule takes precedence over being offline.
engine::Task<bool> ScriptedDatabase::UpdateIf(std::string_view path, UpdateDecision decide) {
    Lock lock(mutex_);
    const auto segments = JsonTree::Split(path);
    Note("updateIf " + JsonTree::Join(segments));
    if (const Rule* r = RuleFor(segments)) {
        const Rule rule = *r;
        return Finish<bool>([rule](auto& s) { rule.cancel ? s.SetCancelled() : s.SetError(rule.message, rule.code); });
    }
    if (!connected_)
        return Finish<bool>([](auto& s) { s.SetError("offline", static_cast<int>(DatabaseError::Offline)); });
    auto next = decide(tree_.SnapshotAt(segments));
    if (!next) return Finish<bool>([](auto& s) { s.SetResult(false); });
    JsonTree::Prepare(*next, serverTime_);
    tree_.Set(segments, std::move(*next));
    NotifyLocked({segments});
    return Finish<bool>([](auto& s) { s.SetResult(true); });
}

ListenerId ScriptedDatabase::Listen(std::string_view path, ValueCallback callback, engine::Executor* executor) {
    Lock lock(mutex_);
    const auto segments = JsonTree::Split(path);
    Note("listen " + JsonTree::Join(segments));
    auto id = listeners_.Add(segments, std::move(callback), executor ? executor : delivery_, SnapshotLocked(segments));
    // A listener added under an existing error rule is registered first and then failed, as one
    // present when the rule was made would be. Cancel rules do not touch listeners.
    if (const Rule* r = RuleFor(segments); r && !r->cancel) listeners_.Fail(r->path, r->message);
    return id;
}

void ScriptedDatabase::Unlisten(ListenerId id) { listeners_.Remove(id); }

void ScriptedDatabase::GoOffline() {
    Lock lock(mutex_);
    Note("offline");
    SetConnected(false);
}

void ScriptedDatabase::GoOnline() {
    Lock lock(mutex_);
    Note("online");
    SetConnected(true);
}

bool ScriptedDatabase::IsOnline() const {
    Lock lock(mutex_);
    return connected_;
}

void ScriptedDatabase::SetPersistenceEnabled(bool enabled) {
    Lock lock(mutex_);
    Note(enabled ? "persistence on" : "persistence off");
    persistence_ = enabled;
}

bool ScriptedDatabase::PersistenceEnabled() const {
    Lock lock(mutex_);
    return persistence_;
}

// Turning the hold off does not complete what is already held; that takes ReleaseHeld, and newer
// calls may finish before it.
void ScriptedDatabase::HoldCompletions(bool hold) {
    Lock lock(mutex_);
    hold_ = hold;
}

std::size_t ScriptedDatabase::HeldCount() const {
    Lock lock(mutex_);
    return held_.size();
}

void ScriptedDatabase::ReleaseHeld() {
    // The list is swapped out so that completions run without this method's lock and may start new
    // calls. Anything held meanwhile waits for the next release instead of changing the list being
    // walked.
    std::vector<std::function<void()>> run;
    {
        Lock lock(mutex_);
        run.swap(held_);
    }
    for (auto& r : run) r();
}

void ScriptedDatabase::FailPath(std::string_view path, std::string message, int code) {
    Lock lock(mutex_);
    auto segments = JsonTree::Split(path);
    // Fails the listeners already present; the rule takes care of later calls. It comes first
    // because the next line moves both the path and the message away.
    listeners_.Fail(segments, message);
    rules_.push_back(Rule{std::move(segments), false, std::move(message), code});
}

void ScriptedDatabase::CancelPath(std::string_view path) {
    Lock lock(mutex_);
    rules_.push_back(Rule{JsonTree::Split(path), true, {}, 0});
}

void ScriptedDatabase::ClearFaults() {
    Lock lock(mutex_);
    rules_.clear();
}

void ScriptedDatabase::SetConnected(bool connected) {
    Lock lock(mutex_);
    // Repeating the current state notifies nobody, so listeners see only real changes.
    if (connected_ == connected) return;
    connected_ = connected;
    NotifyLocked({JsonTree::Split(ConnectedPath)});
}

void ScriptedDatabase::SetServerTimeOffset(std::int64_t ms) {
    Lock lock(mutex_);
    // Changes only the reported offset; the time used to prepare written values stays as it is.
    offset_ = ms;
    NotifyLocked({JsonTree::Split(ServerTimeOffsetPath)});
}

std::vector<std::string> ScriptedDatabase::Journal() const {
    Lock lock(mutex_);
    return journal_;
}

Json ScriptedDatabase::Tree() const {
    Lock lock(mutex_);
    return tree_.Root();
}

} // namespace services
