#pragma once
#include <string>

namespace bench {

// Asks for one line after the runs comparing two of them by their cpu time per iteration:
// "ratio LABEL: NUMERATOR / DENOMINATOR = x (goal at most G)". Runs are named as printed without
// their options ("BM_Name/1000"); a ratio whose runs were filtered out is left out. Returns true, so
// a benchmark file can ask at namespace scope. With repetitions, the medians are compared.
bool ReportRatio(std::string label, std::string numerator, std::string denominator, double goal);

// Likewise for an absolute goal on one run's items per second (its SetItemsProcessed):
// "rate LABEL: RUN = N items/s (goal at least G: met)".
bool ReportRate(std::string label, std::string run, double goal);

// Likewise for an absolute goal on one run's cpu time per iteration:
// "time LABEL: RUN = T ms (goal at most G ms: met)".
bool ReportTime(std::string label, std::string run, double goalMs);

} // namespace bench
