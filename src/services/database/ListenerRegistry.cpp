/*
 * Tells listeners about the values at their paths and stays silent when a value reads the same as
 * last time. Add records a fingerprint of the first value and posts it, Changed compares later
 * snapshots with that record, and Remove and Fail drop entries. Each delivery carries its own copy
 * of the callback and a flag shared with the entry.
 */
#include "services/database/ListenerRegistry.h"

#include <algorithm>

#include "engine/Host.h"

namespace services {

namespace {
// JSON text is never empty, so the empty string cannot be mistaken for a stored value.
std::string Fingerprint(const Snapshot& s) { return s.exists ? s.json : std::string(); }
} // namespace

ListenerId ListenerRegistry::Add(const PathSegments& path, ValueCallback callback, engine::Executor* executor,
                                 Snapshot initial) {
    if (!executor) {
        auto* host = engine::Host::TryCurrent();
        if (!host) throw std::logic_error("A value listener needs an executor or a current host");
        executor = &host->MainQueue();
    }
    std::lock_guard lock(mutex_);
    Entry entry{++lastId_,
                path,
                std::move(callback),
                executor,
                Fingerprint(initial),
                std::make_shared<std::atomic<bool>>(true)};
    // Posted under the same lock that adds the entry, so no change can be posted ahead of the
    // first value.
    Post(entry, ValueEvent{std::move(initial), {}});
    entries_.push_back(std::move(entry));
    return lastId_;
}

void ListenerRegistry::Remove(ListenerId id) {
    std::lock_guard lock(mutex_);
    // Erasing the entry would not stop deliveries already posted; they look at this shared flag
    // when they run.
    for (auto& e : entries_)
        if (e.id == id) *e.attached = false;
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void ListenerRegistry::Changed(const std::vector<PathSegments>& changed, const SnapshotOf& snapshotOf) {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_) {
        const bool touched = std::any_of(changed.begin(), changed.end(), [&](const PathSegments& c) {
            // A change at "users/1" touches listeners at "users" and at "users/1/name", but not
            // one at "users/2".
            return JsonTree::IsPrefix(c, e.path) || JsonTree::IsPrefix(e.path, c);
        });
        if (!touched) continue;
        Snapshot now = snapshotOf(e.path);
        auto print = Fingerprint(now);
        if (print == e.last) continue;
        e.last = std::move(print);
        Post(e, ValueEvent{std::move(now), {}});
    }
}

void ListenerRegistry::Fail(const PathSegments& path, const std::string& message) {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_) {
        if (!JsonTree::IsPrefix(path, e.path)) continue;
        // Deliveries already posted still arrive, the error last; nothing is posted after it.
        Post(e, ValueEvent{Snapshot{JsonTree::Join(e.path), false, "null"}, message});
    }
    std::erase_if(entries_, [&](const Entry& e) { return JsonTree::IsPrefix(path, e.path); });
}

std::size_t ListenerRegistry::Count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void ListenerRegistry::Post(const Entry& entry, ValueEvent event) {
    // The delivery holds no pointer to the registry: it may run after the database is gone.
    entry.executor->Post([attached = entry.attached, callback = entry.callback, event = std::move(event)] {
        if (!*attached && !event.Failed()) return;
        callback(event);
    });
}

} // namespace services
