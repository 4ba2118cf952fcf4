#include "services/store/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/OwnerOnly.h"

namespace services {
namespace {

// A folder or file this user may not write makes the engine answer "disk I/O error" or "unable to
// open database file"; the player needs to hear which path and why. Empty when both can be written.
std::string Unwritable(const std::filesystem::path& folder, const std::filesystem::path& file) {
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "Cannot write " + folder.string() + ": " + std::strerror(errno);
    if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), R_OK | W_OK) != 0)
        return "Cannot write " + file.string() + ": " + std::strerror(errno);
    return {};
}

} // namespace

std::error_code CreateOwnerOnlyFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) || ec) {
        common::MakeOwnerOnly(folder);
        return ec;
    }
    if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
    if (ec) return ec;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {errno, std::generic_category()};
    return {};
}

Store::Store(const std::filesystem::path& folder) : folder_(folder) {
    if (const auto ec = CreateOwnerOnlyFolder(folder_))
        throw StoreError("Cannot create the data folder " + folder_.string() + ": " + ec.message());
    const auto file = (folder_ / FileName).string();
    // Made owner-only before the library opens it: its journal files take the store's mode.
    owner_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Two copies starting at once can both find the library's own lock taken midway and both give
    // up; a lock held for the store's life decides at once which one has the folder.
    if (owner_ >= 0 && ::flock(owner_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(owner_);
        if (error == EWOULDBLOCK)
            throw StoreError("Another copy of the game holds the data folder " + folder_.string());
        throw StoreError("Cannot lock the store " + file + ": " + std::strerror(error));
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) common::MakeOwnerOnly(file + suffix);
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        CloseOwner();
        if (auto denied = Unwritable(folder_, file); !denied.empty()) throw StoreError(denied);
        throw StoreError("Cannot open the store " + file + ": " + message);
    }
    sqlite3_busy_timeout(db_, 2000);
    try {
        // Exclusive: one process owns the store. WAL: a commit is one append to the log, and a
        // crash at any point leaves either the whole transaction or none of it. NORMAL sync keeps
        // that through a killed process; only a power cut can lose the latest commits, never tear one.
        Execute("PRAGMA locking_mode=EXCLUSIVE");
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=NORMAL");
        Execute("PRAGMA foreign_keys=ON");
        Execute("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        CloseOwner();
        if (auto denied = Unwritable(folder_, file); !denied.empty()) throw StoreError(denied);
        throw;
    }
}

Store::~Store() {
    if (db_) sqlite3_close_v2(db_);
    CloseOwner();
}

void Store::CloseOwner() {
    // After the library's connection: closing a descriptor of the file drops its locks on it too.
    if (owner_ >= 0) ::close(owner_);
    owner_ = -1;
}

void Store::Fail(std::string_view what) const { throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db_)); }

void Store::Execute(std::string_view sql) {
    std::lock_guard lock(mutex_);
    char* error = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("Store statement failed: " + message);
    }
}

Store::Statement::Statement(Store& store, std::string_view sql) : store_(store) {
    if (sqlite3_prepare_v2(store_.db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        store_.Fail("Cannot prepare a store statement");
}

Store::Statement::~Statement() { sqlite3_finalize(stmt_); }

Store::Statement& Store::Statement::Bind(int index, std::string_view text) {
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        store_.Fail("Cannot bind a parameter");
    return *this;
}

Store::Statement& Store::Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) store_.Fail("Cannot bind a parameter");
    return *this;
}

Store::Statement& Store::Statement::BindBlob(int index, const void* data, std::size_t size) {
    if (sqlite3_bind_blob64(stmt_, index, data, size, SQLITE_TRANSIENT) != SQLITE_OK)
        store_.Fail("Cannot bind a parameter");
    return *this;
}

Store::Statement& Store::Statement::BindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) store_.Fail("Cannot bind a parameter");
    return *this;
}

bool Store::Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    store_.Fail("Store statement failed");
}

void Store::Statement::Run() {
    while (Step()) {}
}

std::string Store::Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::int64_t Store::Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

bool Store::Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

Store::Transaction::Transaction(Store& store) : store_(store), lock_(store.mutex_) {
    store_.Execute("BEGIN IMMEDIATE");
}

Store::Transaction::~Transaction() {
    if (!done_) {
        try {
            store_.Execute("ROLLBACK");
        } catch (...) {
            // Nothing more can be done; SQLite rolls back an open transaction on close anyway.
        }
    }
}

void Store::Transaction::Commit() {
    store_.Execute("COMMIT");
    done_ = true;
}

std::optional<std::string> Store::GetMeta(std::string_view key) {
    std::lock_guard lock(mutex_);
    Statement s(*this, "SELECT value FROM meta WHERE key = ?1");
    s.Bind(1, key);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

void Store::SetMeta(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    Statement s(*this, "INSERT INTO meta (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2");
    s.Bind(1, key).Bind(2, value).Run();
}

void Store::RemoveMeta(std::string_view key) {
    std::lock_guard lock(mutex_);
    Statement s(*this, "DELETE FROM meta WHERE key = ?1");
    s.Bind(1, key).Run();
}

} // namespace services
