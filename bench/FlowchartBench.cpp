// Throughput of the flowchart's block routine on commands that finish during their own enter step
// (a run of variable changes and conditions costs no frames), and the cost of variable
// substitution on one say line.
#include "Ratio.h"
#include "StoryBench.h"
#include "common/Service.h"
#include "engine/Host.h"
#include "flowchart/End.h"
#include "flowchart/Flowchart.h"
#include "flowchart/SetVariable.h"
#include "flowchart/VariableCondition.h"
#include "story/assets/catalogue/StoryDB.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Quillon;

// 100,000 commands in groups of four: points += 1; if points > 0; points += 1; end.
void BM_BlockOfSetVariableAndIf(benchmark::State& state) {
    bench::QuietLog quiet;
    engine::Host host;
    host.CreateScene("Episode");
    host.CreateObject("StoryDB").SetTag("STORY_DB");
    host.FindByName("StoryDB")->Add<StoryDB>();
    bench::MakeDemoStoryCurrent(); // so the variable writes land in its save
    Flowchart& flowchart = host.CreateObject("Flowchart").Add<Flowchart>();
    auto& points = flowchart.AddVariable<IntegerVariable>("points", 0);
    Block& block = flowchart.AddBlock("Run");
    constexpr int kCommands = 100000;
    for (int i = 0; i < kCommands / 4; ++i) {
        block.AddCommand<SetVariable>().LoadData(SetOperator::Add, &points, 1);
        If& check = block.AddCommand<If>();
        AnyVariableAndDataPair pair;
        pair.variable = points.GetHandle<Variable>();
        check.LoadData(pair, CompareOperator::GreaterThan);
        block.AddCommand<SetVariable>().LoadData(SetOperator::Add, &points, 1);
        block.AddCommand<End>();
    }
    for (auto _ : state) {
        points.value = 0;
        const bool started = flowchart.ExecuteBlock(&block);
        if (!started || block.IsExecuting() || points.value != kCommands / 2) {
            state.SkipWithError("the block did not run to its end in one step");
            break;
        }
        // A block runs at most so many commands a frame before it is stopped as a runaway loop, and
        // finished routines are freed at a frame's end: each run is a frame of its own.
        state.PauseTiming();
        host.Step(1.0 / 60);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCommands);
    common::ServiceRegistry::ResetAll();
}
BENCHMARK(BM_BlockOfSetVariableAndIf)->Unit(benchmark::kMillisecond);

const bool kRate = bench::ReportRate("flowchart commands per second", "BM_BlockOfSetVariableAndIf", 5e6);

void BM_SubstituteVariablesTenTokens(benchmark::State& state) {
    engine::Host host;
    host.CreateScene("Episode");
    Flowchart& flowchart = host.CreateObject("Flowchart").Add<Flowchart>();
    std::string line = "Dear";
    for (int i = 0; i < 10; ++i) {
        flowchart.AddVariable<StringVariable>("v" + std::to_string(i), "value" + std::to_string(i));
        line += " {$v" + std::to_string(i) + "} and";
    }
    line += " that is all.";
    for (auto _ : state) benchmark::DoNotOptimize(flowchart.SubstituteVariables(line, false));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SubstituteVariablesTenTokens);

} // namespace
