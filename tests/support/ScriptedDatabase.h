#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "services/database/Database.h"
#include "services/database/JsonTree.h"
#include "services/database/ListenerRegistry.h"

namespace services {

// An in-memory database for tests that need the faults a real server has: completions held back
// until the test releases them, paths that fail or cancel, a connection flag flipped at will. Writes
// change the tree (and tell listeners) when they are made; only their tasks wait while held.
// Every call is journaled as "read users/1", "write users/1", "update users/1", "updateIf ...",
// "listen ...", "online", "offline", "persistence off".
class ScriptedDatabase final : public Database {
public:
    explicit ScriptedDatabase(engine::Executor* delivery = nullptr) : delivery_(delivery) {}

    engine::Task<Snapshot> Read(std::string_view path) override;
    engine::Task<void> WriteJson(std::string_view path, std::string_view json) override;
    engine::Task<void> Remove(std::string_view path) override;
    engine::Task<void> Update(std::string_view path, const Json& children) override;
    engine::Task<bool> UpdateIf(std::string_view path, UpdateDecision decide) override;
    ListenerId Listen(std::string_view path, ValueCallback callback, engine::Executor* executor = nullptr) override;
    void Unlisten(ListenerId id) override;
    void GoOffline() override;
    void GoOnline() override;
    bool IsOnline() const override;
    void SetPersistenceEnabled(bool enabled) override;

    // Scripting.
    void HoldCompletions(bool hold);
    std::size_t HeldCount() const;
    void ReleaseHeld(); // completes the held tasks in the order they were made
    // Operations at or below path fault with message and code; listeners there end with the message.
    void FailPath(std::string_view path, std::string message, int code = static_cast<int>(DatabaseError::Failed));
    void CancelPath(std::string_view path); // operations at or below path are cancelled
    void ClearFaults();
    // Reports a connection change to ".info/connected" listeners, as a server drop or return would.
    void SetConnected(bool connected);
    void SetServerTime(std::int64_t ms) { serverTime_ = ms; }
    void SetServerTimeOffset(std::int64_t ms);
    bool PersistenceEnabled() const;
    std::vector<std::string> Journal() const;
    Json Tree() const;

private:
    struct Rule {
        PathSegments path;
        bool cancel;
        std::string message;
        int code;
    };
    const Rule* RuleFor(const PathSegments& path) const;
    template <class T>
    engine::Task<T> Finish(std::function<void(engine::TaskSource<T>&)> complete);
    void Note(std::string line) { journal_.push_back(std::move(line)); }
    void NotifyLocked(const std::vector<PathSegments>& changed);
    Snapshot SnapshotLocked(const PathSegments& path) const;
    engine::Task<void> Apply(const std::string& verb, const PathSegments& base,
                             std::vector<std::pair<PathSegments, Json>> sets);

    mutable std::recursive_mutex mutex_;
    engine::Executor* delivery_;
    JsonTree tree_;
    ListenerRegistry listeners_;
    std::vector<Rule> rules_;
    std::vector<std::function<void()>> held_;
    std::vector<std::string> journal_;
    bool hold_ = false;
    bool connected_ = true;
    bool persistence_ = true;
    std::int64_t serverTime_ = 0;
    std::int64_t offset_ = 0;
};

} // namespace services
