// The benchmark binary's entry: the library's usual run, then the ratios the benchmarks asked for,
// so a goal stated as a ratio between two sizes reads off one run.
#include "Ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {
namespace {

struct Ratio {
    std::string label, numerator, denominator;
    double goal;
};

struct Rate {
    std::string label, run;
    double goal;
};

struct Time {
    std::string label, run;
    double goalMs;
};

// The goals of one kind the benchmark files asked for, in the order they asked.
template <class Goal>
std::vector<Goal>& Goals() {
    // The list lives inside the function so that it is built on first use. The Report functions
    // are called from initialisers of constants in other source files, which run before main in no
    // fixed order between files, and a plain global vector might not exist yet when the first goal
    // arrives.
    static std::vector<Goal> goals;
    return goals;
}

// The console's report, keeping each run's cpu time per iteration by name (the median of the
// repetitions where there are some): on a shared machine it moves less than the wall time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour is asked for only when standard output is a terminal, so a report sent to a file or a
    // pipe holds no escape codes.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Of the aggregates only the median is kept; mean, deviation and the like would
            // otherwise overwrite it under the same name. The zero check also protects the
            // division below.
            if (run.error_occurred || run.iterations == 0 || (run.run_type == Run::RT_Aggregate && !median)) continue;
            // The key is the function name plus its arguments, without the parts the library adds
            // for fixed iterations or repetitions. A run registered with Arg(1000) and
            // Repetitions(5) is therefore found as "Name/1000", which is how goals must spell it.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            // Plain repetitions overwrite each other until a median arrives; from then on a plain
            // run can no longer replace it.
            if (!median && medians_.contains(name)) continue;
            if (median) medians_.insert(name);
            // The accumulated time is the total in seconds over all iterations, whatever unit the
            // benchmark displays: 0.5 s over 1000 iterations is stored as 0.0005.
            seconds_[name] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            // The library adds this counter only for benchmarks that set their items processed, so
            // a rate goal needs such a run.
            if (const auto items = run.counters.find("items_per_second"); items != run.counters.end())
                itemsPerSecond_[name] = items->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintGoals() const {
        for (const auto& ratio : Goals<Ratio>()) {
            const auto top = seconds_.find(ratio.numerator);
            const auto bottom = seconds_.find(ratio.denominator);
            // A goal whose runs were filtered out or failed prints nothing, so a partial run shows
            // just the goals it can judge.
            if (top == seconds_.end() || bottom == seconds_.end() || bottom->second <= 0) continue;
            const double value = top->second / bottom->second;
            // The verdict uses the unrounded value: 1.204 against a goal of 1.2 prints as 1.20 and
            // still reads NOT met.
            std::printf("ratio %s: %s / %s = %.2f in cpu time (goal at most %.2f: %s)\n", ratio.label.c_str(),
                        ratio.numerator.c_str(), ratio.denominator.c_str(), value, ratio.goal,
                        value <= ratio.goal ? "met" : "NOT met");
        }
        for (const auto& rate : Goals<Rate>()) {
            const auto found = itemsPerSecond_.find(rate.run);
            if (found == itemsPerSecond_.end()) continue;
            std::printf("rate %s: %s = %.0f items/s (goal at least %.0f: %s)\n", rate.label.c_str(), rate.run.c_str(),
                        found->second, rate.goal, found->second >= rate.goal ? "met" : "NOT met");
        }
        for (const auto& time : Goals<Time>()) {
            const auto found = seconds_.find(time.run);
            if (found == seconds_.end()) continue;
            const double ms = found->second * 1e3;
            std::printf("time %s: %s = %.3f ms in cpu time (goal at most %.3f ms: %s)\n", time.label.c_str(),
                        time.run.c_str(), ms, time.goalMs, ms <= time.goalMs ? "met" : "NOT met");
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, double> itemsPerSecond_;
    std::set<std::string> medians_;
};

} // namespace

// The result is there so that a file can register a goal by initialising a namespace-scope
// constant; its value carries no information.
bool ReportRatio(std::string label, std::string numerator, std::string denominator, double goal) {
    Goals<Ratio>().push_back({std::move(label), std::move(numerator), std::move(denominator), goal});
    return true;
}

bool ReportRate(std::string label, std::string run, double goal) {
    Goals<Rate>().push_back({std::move(label), std::move(run), goal});
    return true;
}

bool ReportTime(std::string label, std::string run, double goalMs) {
    Goals<Time>().push_back({std::move(label), std::move(run), goalMs});
    return true;
}

} // namespace bench

int main(int argc, char** argv) {
    // Initialize removes the flags it knows from argv, so whatever is left afterwards is
    // unrecognised and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the run, which fills the reporter's maps through ReportRuns. A missed goal shows
    // only in the text; the exit code stays 0.
    reporter.PrintGoals();
    benchmark::Shutdown();
    return 0;
}
