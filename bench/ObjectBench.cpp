// Tearing down an object that holds many components, as a flowchart's object holds its commands
// when an episode's scene is unloaded: the cost should grow with the number of components, not with
// its square.
#include "Ratio.h"
#include "engine/Host.h"

#include <benchmark/benchmark.h>

namespace {

class Inert : public engine::Component {};

void BM_DestroyObjectOfComponents(benchmark::State& state) {
    engine::Host host;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Object& object = host.CreateObject("Flowchart");
        for (int i = 0; i < state.range(0); ++i) object.Add<Inert>();
        host.Step(0.02);
        state.ResumeTiming();
        object.Destroy();
        host.Step(0.02);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DestroyObjectOfComponents)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

// Linear: 100 times the components at most 120 times the time.
const bool kRatio = bench::ReportRatio("destroying an object, 100k vs 1k components",
                                       "BM_DestroyObjectOfComponents/100000", "BM_DestroyObjectOfComponents/1000", 120);

} // namespace
