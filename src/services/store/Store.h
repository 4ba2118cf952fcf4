#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace services {

// Creates `folder` (and missing parents) when it is missing, the folder itself owner-only (0700):
// everything the game keeps there is the player's. A folder that exists is made owner-only too.
std::error_code CreateOwnerOnlyFolder(const std::filesystem::path& folder);

// A failure of the durable store (open, statement, commit). Callers turn it into a faulted task.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one SQLite connection of the data folder, shared by the embedded services that keep their
// state there (database tree, users). One connection per process: the file is opened in exclusive
// locking mode, so a second process cannot write behind the in-memory views of the services.
// Every statement is prepared with bound parameters; no text from outside ever becomes SQL.
class Store {
public:
    static constexpr const char* FileName = "store.sqlite3";

    // Opens (creating when missing) the store in `folder`, creating the folder too. The store and its
    // journal are owner-only (0600), also when an older build left them readable by others: they
    // hold the key behind the hashed codes and addresses.
    explicit Store(const std::filesystem::path& folder);
    Store(const Store&) = delete; // owns the connection
    Store& operator=(const Store&) = delete;
    ~Store();

    const std::filesystem::path& Folder() const { return folder_; }

    // Statements and transactions run under this lock; a service holds it for a whole operation.
    std::recursive_mutex& Mutex() { return mutex_; }

    // A prepared statement with positional parameters (1-based), reset on destruction.
    class Statement {
    public:
        Statement(Store& store, std::string_view sql);
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        ~Statement();
        Statement& Bind(int index, std::string_view text);
        Statement& Bind(int index, std::int64_t value);
        Statement& BindBlob(int index, const void* data, std::size_t size);
        Statement& BindNull(int index);
        // Steps once: true while a row is available.
        bool Step();
        void Run(); // steps to the end, for statements without rows
        std::string Text(int column) const;
        std::int64_t Int(int column) const;
        bool IsNull(int column) const;

    private:
        Store& store_;
        sqlite3_stmt* stmt_ = nullptr;
    };

    // All or nothing: commits in Commit(), rolls back when destroyed without it (also on a throw).
    class Transaction {
    public:
        explicit Transaction(Store& store);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();
        void Commit();

    private:
        Store& store_;
        std::lock_guard<std::recursive_mutex> lock_;
        bool done_ = false;
    };

    void Execute(std::string_view sql); // fixed schema statements only, never outside text

    // Small named values of the services (current user, secrets), kept in one table.
    std::optional<std::string> GetMeta(std::string_view key);
    void SetMeta(std::string_view key, std::string_view value);
    void RemoveMeta(std::string_view key);

private:
    friend class Statement;
    [[noreturn]] void Fail(std::string_view what) const;
    void CloseOwner();

    std::filesystem::path folder_;
    sqlite3* db_ = nullptr;
    int owner_ = -1; // the store file, locked while this copy of the game has the folder
    std::recursive_mutex mutex_;
};

} // namespace services
