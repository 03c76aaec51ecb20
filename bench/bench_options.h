#pragma once

#include "sorting/array_limits.h"

#include <optional>
#include <string>
#include <vector>

namespace sortsteps::bench {

// One timed run: a sort (by its table name), the element count, whether steps are drawn, and
// the step after which the window is closed (none: the sort runs to its end).
struct BenchRun {
    std::string sort;
    int count = kMostElements;
    bool showSteps = true;
    std::optional<long> maxSteps;

    bool operator==(const BenchRun&) const = default;
};

// What the command line asked for: the runs, or help, or one line saying what is wrong.
struct BenchPlan {
    std::vector<BenchRun> runs;
    // The runs time sortsteps-render drawing every step into an animated GIF instead.
    bool render = false;
    bool help = false;
    std::string error;
};

// Steps drawn per run when steps are shown and no --max-steps is given: enough for a steady
// rate, few enough that the slow sorts do not take minutes.
inline constexpr long kDefaultShownSteps = 2000;

// Reads the options (without the program name). Without any, every sort is run at 400 elements
// with steps shown for kDefaultShownSteps steps, then Simple Sort with steps hidden to its end.
BenchPlan ParseBenchOptions(const std::vector<std::string>& args);

std::string BenchUsage();

} // namespace sortsteps::bench
