// Whole-record saves and loads of a ~50 KB player record through the embedded database, beside
// raw SQLite writes of the same bytes with the same journal settings: the difference is what the
// tree, validation and listeners cost on top of the store.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "services/database/EmbeddedDatabase.h"

using namespace services;

namespace {

struct BenchFolder {
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stories-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

Json Record(int coins) {
    Json stories = Json::object();
    for (int s = 0; s < 12; ++s) {
        Json slots = Json::array();
        for (int i = 0; i < 42; ++i)
            slots.push_back({{"savedBlock", "Block" + std::to_string(i)},
                             {"savedCommand", i * 7},
                             {"variables", {{"trust", 1.5 * i}, {"name", "Avery"}, {"met", true}}}});
        stories["Story" + std::to_string(s) + "_Cover"] = {
            {"clothes", {1, 2, 3, 4, 5}}, {"slots", slots}, {"selected", 0}};
    }
    return Json{{"Version", 2}, {"coins", coins}, {"energy", 2}, {"Stories", stories}};
}

void EmbeddedWholeRecordWrite(benchmark::State& state) {
    BenchFolder folder;
    engine::ManualExecutor delivery;
    EmbeddedDatabase db(std::make_shared<Store>(folder.path), EmbeddedDatabase::Options{&delivery, {}, {}});
    const std::string json = Record(50).dump();
    for (auto _ : state) {
        auto t = db.WriteJson("users/player-1", json);
        if (!t.IsCompleted()) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
    state.counters["record_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(EmbeddedWholeRecordWrite);

void EmbeddedStoriesPartWrite(benchmark::State& state) {
    BenchFolder folder;
    engine::ManualExecutor delivery;
    EmbeddedDatabase db(std::make_shared<Store>(folder.path), EmbeddedDatabase::Options{&delivery, {}, {}});
    db.Write("users/player-1", Record(50));
    const std::string stories = Record(50)["Stories"].dump();
    for (auto _ : state) db.WriteJson("users/player-1/Stories", stories); // the write made on every dialogue line
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stories.size()));
}
BENCHMARK(EmbeddedStoriesPartWrite);

void EmbeddedWholeRecordRead(benchmark::State& state) {
    BenchFolder folder;
    engine::ManualExecutor delivery;
    EmbeddedDatabase db(std::make_shared<Store>(folder.path), EmbeddedDatabase::Options{&delivery, {}, {}});
    db.Write("users/player-1", Record(50));
    for (auto _ : state) {
        auto t = db.Read("users/player-1");
        benchmark::DoNotOptimize(t.Result().json.size());
    }
}
BENCHMARK(EmbeddedWholeRecordRead);

void RawSqliteWrite(benchmark::State& state) {
    BenchFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.path / "raw.sqlite3").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE rows (path TEXT NOT NULL UNIQUE, value TEXT NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO rows (path, value) VALUES (?1, ?2) ON CONFLICT(path) DO UPDATE SET value = excluded.value", -1,
        &upsert, nullptr);
    const std::string json = Record(50).dump();
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(upsert, 1, "users/player-1", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, json.data(), static_cast<int>(json.size()), SQLITE_STATIC);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("raw write failed");
        sqlite3_reset(upsert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(RawSqliteWrite);

} // namespace
