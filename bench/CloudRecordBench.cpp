// Whole-record saves and loads through the cloud record service over the embedded database, for a
// record of about 50 KB. Beside DatabaseBench (the database alone) and RecordBench (the JSON form
// alone), this is what one save and one start-up load cost the game end to end: serialising the
// record, the database parsing the text again, the store's transaction, and for a load the
// version step, reading the record and attaching the four listeners. A say line's save point is
// measured for a record of 50 KB and of 1 MB held by the story being played, the worst case for
// the record's row, which the database folds the lines' logged changes into now and then (inside
// the measured loop, so its cost is spread over the lines as in play); the whole-record save is set
// beside the record's own serialisation plus a plain SQLite write of its text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "common/DeviceClock.h"
#include "common/Service.h"
#include "engine/Host.h"
#include "player/Player.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/PlayerData.h"
#include "services/database/EmbeddedDatabase.h"

#include "PlainSqlite.h"
#include "QuietLog.h"
#include "Ratio.h"

namespace {

struct Bench {
    // targetBytes 0: five stories of three slots, 40 variables each (about 50 KB); otherwise one
    // story grown until the record is at least that long.
    explicit Bench(std::size_t targetBytes = 0) {
        common::DeviceClock::SetSource(
            [] { return common::DateTime(2024, 5, 1, 10, 45, 12, common::DateTimeKind::Utc); });
        common::DeviceClock::SetZone(std::make_shared<common::FixedTimeZone>(180));
        std::string pattern = (std::filesystem::temp_directory_path() / "stories-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        host.SetWorkers(workers);
        store = std::make_shared<services::Store>(folder);
        db = std::make_shared<services::EmbeddedDatabase>(store);
        Service<services::Database>::Set(db);
        DBProcessor::SetUserID("bench");
        Player& player = Player::Instance();
        if (targetBytes == 0) {
            for (int s = 0; s < 5; ++s) {
                PurchasedItems& items = player.GetOrCreatePurchasedItems("Story" + std::to_string(s) + "_Cover");
                for (int slot = 1; slot < 3; ++slot) items.AddSlot(items.Slots->front());
                SerializedVariable::List variables{std::in_place};
                for (int v = 0; v < 40; ++v)
                    variables->emplace_back("Var" + std::to_string(v), std::to_string(v), "Quillon.IntegerVariable");
                for (auto& slot : *items.Slots) slot.Data->variables(variables);
            }
        } else {
            PurchasedItems& items = player.GetOrCreatePurchasedItems("QY_Cover");
            SerializedVariable::List variables{std::in_place};
            const std::size_t base = player.playerData->Serialize().size();
            for (int v = 0; base + 60 * variables->size() < targetBytes; ++v)
                variables->emplace_back("Var" + std::to_string(v), std::to_string(v), "Quillon.IntegerVariable");
            items.Story()->variables(std::move(variables));
        }
        bytes = player.playerData->Serialize().size();
        DBProcessor::SetPlayerData();
        Settle();
    }
    ~Bench() {
        Service<services::Database>::Set(nullptr);
        db.reset();
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Settle() {
        workers->RunAll();
        host.Step(0.001);
    }

    bench::QuietLog quiet; // first in, last out
    engine::Host host;
    std::shared_ptr<engine::ManualExecutor> workers = std::make_shared<engine::ManualExecutor>();
    std::filesystem::path folder;
    std::shared_ptr<services::Store> store;
    std::shared_ptr<services::EmbeddedDatabase> db;
    std::size_t bytes = 0;
};

void BM_SaveWholeRecord(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        DBProcessor::SetPlayerData();
        bench.workers->RunAll();
        bench.host.MainQueue().Drain(); // its outcome's bookkeeping: left queued, it would pile up
    }
    state.counters["record_bytes"] = static_cast<double>(bench.bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.bytes));
}
BENCHMARK(BM_SaveWholeRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadWholeRecord(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        auto loaded = DBProcessor::GetPlayer();
        bench.Settle(); // the read's continuation and the listeners' first deliveries
        if (!loaded.IsCompleted()) state.SkipWithError("load failed");
    }
    state.counters["record_bytes"] = static_cast<double>(bench.bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.bytes));
}
BENCHMARK(BM_LoadWholeRecord)->Unit(benchmark::kMicrosecond);

// The record's own serialisation and a plain SQLite write of its text, with the store's settings:
// what a whole-record save cannot do without.
void BM_SerializeAndPlainSqliteWrite(benchmark::State& state) {
    Bench fixture;
    bench::PlainSqlite plain(fixture.folder / "plain.sqlite3");
    const PlayerData& record = *Player::Instance().playerData;
    for (auto _ : state)
        if (!plain.Write("users/bench", record.Serialize())) state.SkipWithError("plain write failed");
    state.counters["record_bytes"] = static_cast<double>(fixture.bytes);
}
BENCHMARK(BM_SerializeAndPlainSqliteWrite)->Unit(benchmark::kMicrosecond);

const bool kWholeRatio = bench::ReportRatio("whole-record save vs serialisation + plain SQLite write",
                                            "BM_SaveWholeRecord", "BM_SerializeAndPlainSqliteWrite", 1.5);

// A say line's save point on the main thread: the line marks its story, the end of the frame writes
// it (LastSave does the same at once). Argument: the record's size in KB, all of it in the story
// played; 0: the five-story record of about 50 KB, playing one of them.
void BM_SayLineSavePoint(benchmark::State& state) {
    Bench bench(static_cast<std::size_t>(state.range(0)) * 1000);
    StoryData& data =
        *Player::Instance().GetOrCreatePurchasedItems(state.range(0) ? "QY_Cover" : "Story0_Cover").Story();
    data.savedBlock = "Scene"; // a say line always names its block
    int line = 0;
    for (auto _ : state) {
        data.savedCommand = ++line;
        DBProcessor::SetPlayerData(data);
        benchmark::DoNotOptimize(DBProcessor::LastSave());
        state.PauseTiming();
        bench.workers->RunAll(); // the workers' share: not the main thread's
        state.ResumeTiming();
        bench.host.MainQueue().Drain(); // the outcome's bookkeeping, on the main thread
    }
    state.counters["record_bytes"] = static_cast<double>(bench.bytes);
}
BENCHMARK(BM_SayLineSavePoint)->Arg(0)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

const bool kSavePoint50 = bench::ReportTime("say-line save point, 50 KB record", "BM_SayLineSavePoint/50", 0.1);
const bool kSavePoint1000 = bench::ReportTime("say-line save point, 1 MB record", "BM_SayLineSavePoint/1000", 1.0);

} // namespace
