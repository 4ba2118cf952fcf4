#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "services/database/JsonTree.h"

namespace services {

// Value listeners of a database: who listens where, what each was last told, and delivery on each
// listener's executor. A delivery that arrives after Remove is dropped, so a listener never fires
// once detached. Thread-safe; callbacks never run inside the registry's lock.
class ListenerRegistry {
public:
    using SnapshotOf = std::function<Snapshot(const PathSegments&)>;

    ListenerId Add(const PathSegments& path, ValueCallback callback, engine::Executor* executor, Snapshot initial);
    void Remove(ListenerId id);
    // Tells every listener whose path lies at, above or below one of `changed` its new value, when
    // that value differs from the last one it was told.
    void Changed(const std::vector<PathSegments>& changed, const SnapshotOf& snapshotOf);
    // Ends the listeners at or below `path` with an error (used by fakes to script a denied path).
    void Fail(const PathSegments& path, const std::string& message);
    std::size_t Count() const;

private:
    struct Entry {
        ListenerId id;
        PathSegments path;
        ValueCallback callback;
        engine::Executor* executor;
        std::string last;                            // json text last delivered, "" for nothing stored
        std::shared_ptr<std::atomic<bool>> attached; // cleared on removal; checked at delivery
    };
    void Post(const Entry& entry, ValueEvent event);

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    ListenerId lastId_ = 0;
};

} // namespace services
