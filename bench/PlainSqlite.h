#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <string_view>

namespace bench {

// A plain SQLite table of texts by path with the store's settings (exclusive locking, WAL,
// synchronous NORMAL): the baseline a database write is set beside.
class PlainSqlite {
public:
    explicit PlainSqlite(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE rows (path TEXT NOT NULL UNIQUE, value TEXT NOT NULL)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(
            db_,
            "INSERT INTO rows (path, value) VALUES (?1, ?2) ON CONFLICT(path) DO UPDATE SET value = excluded.value", -1,
            &upsert_, nullptr);
    }
    PlainSqlite(const PlainSqlite&) = delete;
    PlainSqlite& operator=(const PlainSqlite&) = delete;
    ~PlainSqlite() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }

    // One transaction writing text at path; false when the write failed.
    bool Write(std::string_view path, std::string_view text) {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(upsert_, 1, path.data(), static_cast<int>(path.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        return done;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

} // namespace bench
