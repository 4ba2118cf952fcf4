// Loading a 100,000-line episode (about 77 MB of JSON) the way the game loads a scene, against a
// plain parse of the same file by the JSON library; and the resident memory the load needs at its
// peak against the file's size. Goals: at most 1.5x the plain parse, at most 3x the file's size.
#include "LongEpisode.h"
#include "Ratio.h"
#include "StoryBench.h"
#include "common/Global.h"
#include "engine/Host.h"
#include "shell/startup/GameContent.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kLines = 100000;

const bench::EpisodeContent& Content() {
    // Written once; the text itself is not kept, so it is no part of what a load holds.
    static const bench::EpisodeContent content(bench::LongEpisode(kLines), STORIES_CONTENT);
    return content;
}

double FileMegabytes() { return static_cast<double>(std::filesystem::file_size(Content().SceneFile())) / 1e6; }

// A figure of this process from /proc/self/status ("VmRSS", "VmHWM"), in bytes.
double StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024;
    return 0;
}

// Starts the peak count afresh at what is resident now, with freed memory given back first, so the
// growth seen after is what the load itself needed.
double StartPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusBytes("VmRSS");
}

struct Growth {
    double peak = 0;     // the most resident at once during the load
    double retained = 0; // what the loaded scene keeps: the floor of the peak
};

// One load into a fresh host; gives the resident growth it needed, in bytes.
Growth LoadOnce(benchmark::State& state) {
    common::Globals::ResetAll();
    auto host = std::make_unique<engine::Host>();
    RegisterGameContent();
    bench::MakeDemoStoryCurrent();
    const double before = StartPeak();
    state.ResumeTiming();
    const std::string error = bench::LoadEpisodeScene(*host, Content());
    state.PauseTiming();
    const double peak = StatusBytes("VmHWM") - before;
    malloc_trim(0); // what the load freed is not the scene's
    const Growth growth{peak, StatusBytes("VmRSS") - before};
    if (!error.empty()) state.SkipWithError(error.c_str());
    host.reset();
    common::Globals::ResetAll();
    return growth;
}

void BM_LoadLongEpisode(benchmark::State& state) {
    bench::QuietLog quiet;
    Content();
    Growth most;
    for (auto _ : state) {
        state.PauseTiming();
        const Growth growth = LoadOnce(state);
        most.peak = std::max(most.peak, growth.peak);
        most.retained = std::max(most.retained, growth.retained);
        state.ResumeTiming();
    }
    const double megabytes = FileMegabytes();
    const double peak = most.peak / 1e6;
    state.counters["file_MB"] = megabytes;
    state.counters["peak_growth_MB"] = peak;
    state.counters["scene_MB"] = most.retained / 1e6;
    std::printf("peak resident growth of the load: %.0f MB for a %.1f MB document = %.2fx, of which the loaded scene "
                "keeps %.0f MB (goal at most 3x: %s)\n",
                peak, megabytes, peak / megabytes, most.retained / 1e6, peak <= 3 * megabytes ? "met" : "not met");
}
BENCHMARK(BM_LoadLongEpisode)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ParseLongEpisodePlain(benchmark::State& state) {
    Content();
    for (auto _ : state) {
        std::ifstream in(Content().SceneFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        benchmark::DoNotOptimize(nlohmann::json::parse(text.str()));
    }
}
BENCHMARK(BM_ParseLongEpisodePlain)->Unit(benchmark::kMillisecond)->Iterations(3);

const bool kRatio = bench::ReportRatio("long episode load vs a plain parse of its file", "BM_LoadLongEpisode",
                                       "BM_ParseLongEpisodePlain", 1.5);

} // namespace
