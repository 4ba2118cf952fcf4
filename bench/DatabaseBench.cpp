// Whole-record saves and loads of a ~50 KB player record through the embedded database, beside
// raw SQLite writes of the same bytes with the same journal settings: the difference is what the
// tree, validation and listeners cost on top of the store.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "services/database/EmbeddedDatabase.h"

#include "PlainSqlite.h"

using namespace services;

namespace {

// A temporary folder that lives as long as one benchmark. Declare it before the database that uses
// it: locals are destroyed in reverse order, so the database goes first and the folder is removed
// after it.
struct BenchFolder {
    BenchFolder() {
        // mkdtemp replaces the six X's in place, so it needs a writable string, and the finished
        // name is read back from it.
        std::string pattern = (std::filesystem::temp_directory_path() / "stories-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~BenchFolder() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Builds 12 stories of 42 slots, 504 in all. Nothing in it is random, so equal coins give equal
// text and the benchmarks here work on the same bytes.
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
    // Declared before the database, which keeps a pointer to it. The timed loop never runs this
    // executor.
    engine::ManualExecutor delivery;
    EmbeddedDatabase db(std::make_shared<Store>(folder.path), EmbeddedDatabase::Options{&delivery, {}, {}});
    // Dumped once ahead of the loop, so making the text is not part of the measured time.
    const std::string json = Record(50).dump();
    for (auto _ : state) {
        auto t = db.WriteJson("users/player-1", json);
        // The write has to be complete when the call returns; otherwise the loop would time only
        // the start of it.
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
    // Stores the full record first, so each timed write replaces the stories inside an existing
    // record and leaves coins and energy alone.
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
    // One write before timing gives every iteration the same record to read.
    db.Write("users/player-1", Record(50));
    for (auto _ : state) {
        auto t = db.Read("users/player-1");
        // Using the size of the returned text keeps the compiler from dropping the read as unused.
        benchmark::DoNotOptimize(t.Result().json.size());
    }
}
BENCHMARK(EmbeddedWholeRecordRead);

void RawSqliteWrite(benchmark::State& state) {
    BenchFolder folder;
    bench::PlainSqlite plain(folder.path / "raw.sqlite3");
    // The same text and key as in EmbeddedWholeRecordWrite, so the two times can be set against
    // each other directly.
    const std::string json = Record(50).dump();
    for (auto _ : state)
        if (!plain.Write("users/player-1", json)) state.SkipWithError("raw write failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(RawSqliteWrite);

} // namespace
