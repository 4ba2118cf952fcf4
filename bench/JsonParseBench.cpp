// The game's JSON value against the library's plain (unordered) value on the same text: a scene
// document shaped like a long episode (an object per command, each with a few fields), so the cost
// of keeping member order shows. The goal is at most 1.5x the plain parse.
#include "common/JsonValue.h"

#include "Ratio.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An episode's flowchart: one object per block of 100 lines, each line a variable step, an if/else
// and a say line. Members follow the big command list, as written documents have them, so an
// object that grows after its big member shows what growing costs.
std::string EpisodeDocument(int lines) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < lines; ++i) {
        const std::string n = std::to_string(i);
        if (i % 100 == 0) text += std::string(i ? "}," : "") + R"({"name": "Block)" + n + R"(", "components": [)";
        else text += ",";
        text +=
            R"({"type": "SetVariable", "id": "v)" + n +
            R"(", "fields": {"variable": "Love", "setOperator": "Add", "integerData": {"integerVal": 1}, "itemId": )" +
            n + R"(, "indentLevel": 0}},)";
        text +=
            R"({"type": "If", "id": "i)" + n +
            R"(", "fields": {"variable": "Love", "compareOperator": "GreaterThan", "integerData": {"integerVal": )" +
            n + R"(}, "indentLevel": 0}},)";
        text +=
            R"({"type": "Say", "id": "s)" + n + R"(", "fields": {"storyText": "Line )" + n +
            R"( of the episode, said by the hero.", "character": "hero", "portrait": "smile", "fadeWhenDone": true, "waitForClick": true, "indentLevel": 1}})";
        if (i % 100 == 99 || i == lines - 1) text += R"(], "children": [], "active": true, "tag": "block", "layer": 0)";
    }
    return text + "}]}";
}

const std::string& Document() {
    static const std::string text = EpisodeDocument(20000);
    return text;
}

void BM_ParsePlainJson(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Document()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Document().size()));
}
BENCHMARK(BM_ParsePlainJson)->Unit(benchmark::kMillisecond);

void BM_ParseLibraryOrderedJson(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(Document()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Document().size()));
}
BENCHMARK(BM_ParseLibraryOrderedJson)->Unit(benchmark::kMillisecond);

void BM_ParseGameJson(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(common::Json::parse(Document()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Document().size()));
}
BENCHMARK(BM_ParseGameJson)->Unit(benchmark::kMillisecond);

// One object of N members (a settings file or a record dictionary blown up): reading it is to grow
// with N, not N squared, so ten times the members cost about ten times the time.
void BM_ParseWideObject(benchmark::State& state) {
    std::string text = "{";
    for (int i = 0; i < state.range(0); ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 1";
    text += "}";
    for (auto _ : state) benchmark::DoNotOptimize(common::Json::parse(text));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ParseWideObject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
const bool wideRatio =
    bench::ReportRatio("wide object, 10x the members", "BM_ParseWideObject/100000", "BM_ParseWideObject/10000", 15.0);

} // namespace
