// A generated 100,000-line episode played as a player plays it: loaded as the game loads a scene,
// text written out whole (the instant-text setting), a tap each time a line waits and the first
// option of every menu pressed. The cost per line should be a few microseconds, whatever the
// episode's size.
#include "LongEpisode.h"
#include "Ratio.h"
#include "StoryBench.h"
#include "common/Global.h"
#include "engine/Host.h"
#include "engine/input/InputState.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiButton.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "flowchart/Variable.h"
#include "player/Player.h"
#include "shell/startup/GameContent.h"
#include "story/runtime/choices/MenuDialog.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Quillon;

constexpr int kLines = 100000;
constexpr double kFrame = 1.0 / 60;

bool AnyRunning(const std::vector<Block*>& blocks) {
    for (const Block* block : blocks)
        if (block->IsExecuting()) return true;
    return false;
}

// One frame of a player who taps whatever waits: the menu's first option when the menu shows,
// else the screen. A tap is down one frame and up the next; two fingers taking turns put a new one
// down every frame.
void PlayFrame(engine::Host& host, int finger) {
    auto* menu = MenuDialog::ActiveMenuDialog.Get(); // found by the first menu line
    engine::Object* option =
        menu && menu->DisplayedOptionsCount() > 0 ? menu->GetObject().FindDescendant("Options/Option0") : nullptr;
    auto* button = option ? option->Get<engine::UiButton>() : nullptr;
    if (!button || !button->Click()) engine::InputState::QueueTap(100, 100, finger);
    host.Step(kFrame);
}

void BM_LongEpisodePlaythrough(benchmark::State& state) {
    bench::QuietLog quiet;
    common::Globals::ResetAll();
    {
        engine::Host host;
        RegisterGameContent();
        const std::filesystem::path content = STORIES_CONTENT;
        engine::Localization::LoadFolder(content / "localization");
        engine::Localization::SetLanguage("English");
        bench::MakeDemoStoryCurrent();
        Player::PlayerData().instantText = true;
        bench::EpisodeContent episode(bench::LongEpisode(kLines), content);

        for (auto _ : state) {
            state.PauseTiming();
            const std::string error = bench::LoadEpisodeScene(host, episode);
            auto* object = host.FindByName("Flowchart");
            auto* chart = object ? object->Get<Flowchart>() : nullptr;
            if (!error.empty() || !chart) {
                state.SkipWithError(("the episode did not load: " + error).c_str());
                break;
            }
            const std::vector<Block*> blocks = chart->GetBlocks(); // a walk of every command: once
            host.Step(kFrame);                                     // the scene-start trigger runs the first block
            state.ResumeTiming();

            const auto* points = chart->GetVariable<IntegerVariable>("points");
            std::int64_t frames = 0;
            // The count settles the question until the last line; then the blocks do.
            while ((points && points->value < kLines) || AnyRunning(blocks)) {
                if (frames >= 8 * kLines) break;
                PlayFrame(host, static_cast<int>(frames % 2));
                ++frames;
            }

            state.PauseTiming();
            if (AnyRunning(blocks) || !points || points->value != kLines)
                state.SkipWithError("the episode was not played to its last line");
            state.counters["frames"] = static_cast<double>(frames);
            state.ResumeTiming();
        }
        state.SetItemsProcessed(state.iterations() * kLines);
    }
    common::Globals::ResetAll();
}
BENCHMARK(BM_LongEpisodePlaythrough)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

const bool kGoal = bench::ReportRate("long episode playthrough, lines per second", "BM_LongEpisodePlaythrough", 250000);

} // namespace
