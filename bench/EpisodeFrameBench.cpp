// The cost of one frame of an episode scene by the number of commands in it: the shipped first
// episode, played to its first say line, with a block of generated commands beside its own (each
// command is a component of the flowchart's object, as in a loaded document). Most commands have no
// per-frame hook, so a frame should cost the same whatever their number.
#include "Ratio.h"
#include "StoryBench.h"
#include "common/Global.h"
#include "engine/ContentDelivery.h"
#include "engine/Host.h"
#include "engine/localization/Localization.h"
#include "flowchart/End.h"
#include "flowchart/Flowchart.h"
#include "flowchart/SetVariable.h"
#include "flowchart/VariableCondition.h"
#include "shell/startup/GameContent.h"
#include "story/runtime/say/Say.h"
#include "story/runtime/say/SayDialog.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace Quillon;

constexpr double kFrame = 1.0 / 60;

// Groups of four as a generated episode writes them: points += 1; if points > 0; a say line; end.
void AddGeneratedCommands(Flowchart& flowchart, int count) {
    auto& points = flowchart.AddVariable<IntegerVariable>("points", 0);
    Block& block = flowchart.AddBlock("Generated");
    for (int i = 0; i < count / 4; ++i) {
        block.AddCommand<SetVariable>().LoadData(SetOperator::Add, &points, 1);
        AnyVariableAndDataPair pair;
        pair.variable = points.GetHandle<Variable>();
        block.AddCommand<If>().LoadData(pair, CompareOperator::GreaterThan);
        block.AddCommand<Say>().storyText = "Line " + std::to_string(i);
        block.AddCommand<End>();
    }
}

void BM_EpisodeSceneFrame(benchmark::State& state) {
    bench::QuietLog quiet;
    common::Globals::ResetAll();
    {
        engine::Host host;
        RegisterGameContent();
        const std::filesystem::path content = STORIES_CONTENT;
        engine::ContentDelivery::Reset(content);
        engine::ContentDelivery::Shared().Attach(host);
        engine::Localization::LoadFolder(content / "localization");
        engine::Localization::SetLanguage("English");
        bench::MakeDemoStoryCurrent();

        auto load = engine::ContentDelivery::Shared().LoadScene("QY1");
        for (int i = 0; i < 20 && !load.IsDone(); ++i) host.Step(kFrame);
        auto* chart = host.FindByName("Flowchart");
        if (!load.IsCompleted() || !chart || !chart->Get<Flowchart>()) {
            state.SkipWithError("the episode scene did not load");
            return;
        }
        AddGeneratedCommands(*chart->Get<Flowchart>(), static_cast<int>(state.range(0)));
        for (int i = 0; i < 120; ++i) host.Step(kFrame); // to the first line, written out whole
        auto* dialog = host.Find<SayDialog>();
        if (!dialog || !dialog->GetObject().IsActive()) {
            state.SkipWithError("the episode shows no say line");
            return;
        }

        for (auto _ : state) host.Step(kFrame);
        state.counters["components"] = static_cast<double>(chart->Components().size());
    }
    common::Globals::ResetAll();
}
BENCHMARK(BM_EpisodeSceneFrame)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

const bool kRatio = bench::ReportRatio("episode frame, 100k vs 1k commands", "BM_EpisodeSceneFrame/100000",
                                       "BM_EpisodeSceneFrame/1000", 1.2);

} // namespace
