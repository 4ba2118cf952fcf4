// Cost of the player record's JSON form against plain nlohmann work on the same document, so
// the converters' share shows: 20 stories, 3 slots each, 100 variables and 20 characters per
// slot.
#include "common/DeviceClock.h"
#include "common/Json.h"
#include "common/LogSink.h"
#include "player/records/PlayerData.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "QuietLog.h"

namespace {

// Builds the same record on each call: 20 stories with 3 slots each make 60 passes of the inner
// loop, so 6,000 variables, 1,200 characters and 240 forks go in. The clock source and zone it
// sets are process-wide and stay set after it returns, so the timed code runs under them too.
PlayerData LargeRecord() {
    // Fixed clock and zone: the record's dates and the zone lookups are the same in every run.
    common::DeviceClock::SetSource(
        [] { return common::DateTime(2024, 5, 1, 10, 45, 12, 123, common::DateTimeKind::Utc); });
    common::DeviceClock::SetZone(std::make_shared<common::FixedTimeZone>(180));
    PlayerData record;
    for (int s = 0; s < 20; ++s) {
        const std::string key = "Story" + std::to_string(s) + "_Cover";
        PurchasedItems& items = (*record.Stories)[key];
        items.ID = key;
        items.characterName = "Hero";
        for (int i = 0; i < 10; ++i) items.purchasedCloth->push_back(i);
        for (int slotId = 0; slotId < 3; ++slotId) {
            PurchasedItems::StorySlot slot;
            slot.ID = slotId;
            slot.IsUnlocked = true;
            slot.Progress = 4;
            // A reference into slot's own data, so it must be filled before slot is moved into
            // items below.
            StoryData& data = slot.Data.emplace();
            data.savedBlock = "Block" + std::to_string(slotId);
            SerializedVariable::List variables{std::in_place};
            for (int v = 0; v < 100; ++v)
                variables->emplace_back("Var" + std::to_string(v), std::to_string(v * 3), "Quillon.IntegerVariable");
            // The warning-free path: the bench measures serialisation, not logging.
            data.lastSeriesData->seriesVar = variables;
            for (int c = 0; c < 20; ++c)
                CharacterData::SetValue("npc" + std::to_string(c), "Name" + std::to_string(c), "none", "none", "none",
                                        1, 6, &data.characterDatas);
            items.AddSlot(std::move(slot));
            // SetVariables and AddFork take no slot id, so the slot they are meant for is selected
            // first.
            items.SetSlot(slotId);
            // The last use of variables: seriesVar was assigned from it above, and moving it any
            // earlier would leave that assignment a moved-from list.
            items.SetVariables(std::move(variables));
            for (int e = 0; e < 4; ++e) items.AddFork("fork" + std::to_string(e), e);
        }
        items.SetSlot(0);
    }
    return record;
}

// Built on the first call and then shared, so the benchmarks can run filtered or in any order.
const PlayerData& Record() {
    static const PlayerData record = [] {
        // Lives only while the record is built; the log sink is reset before the lambda's result
        // is used.
        const bench::QuietLog quiet;
        return LargeRecord();
    }();
    return record;
}

const std::string& Text() {
    static const std::string text = Record().Serialize();
    return text;
}

void BM_PlayerDataSerialize(benchmark::State& state) {
    // Fetched before the loop, so building the record is not timed.
    const PlayerData& record = Record();
    for (auto _ : state) benchmark::DoNotOptimize(record.Serialize());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Text().size()));
}

void BM_PlainDump(benchmark::State& state) {
    const common::Json document = common::Json::parse(Text());
    for (auto _ : state) benchmark::DoNotOptimize(document.dump());
    // Counts the length of Text(), not of the dump, so that the rate compares directly with
    // BM_PlayerDataSerialize.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Text().size()));
}

void BM_PlayerDataFromJson(benchmark::State& state) {
    const std::string& text = Text();
    // The result is a temporary, so each iteration pays for destroying the record as well as for
    // reading it; BM_PlainParse likewise destroys its document.
    for (auto _ : state) benchmark::DoNotOptimize(PlayerData::FromJson(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_PlainParse(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) benchmark::DoNotOptimize(common::Json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

} // namespace

BENCHMARK(BM_PlayerDataSerialize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerDataFromJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);
