#pragma once

#include "sorting/sort_table.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace sortsteps {

// The steps of one sort on the array of one count.
struct StepRow {
    int count = 0;
    const SortEntry* sort = nullptr;
    std::uint64_t steps = 0;
};

// Called after each run with the runs done so far and all runs.
using ChartProgress = std::function<void(std::size_t done, std::size_t total)>;

// Runs every sort on the array of every count: the array the window shows after start-up with
// that count in place of 50, from a generator started afresh from seed for each run, whose
// further draws give the quick sort its pivots. Rows in count order, then in the order of
// sorts.
std::vector<StepRow> CountSteps(const std::vector<int>& counts,
                                const std::vector<const SortEntry*>& sorts, std::uint32_t seed,
                                const ChartProgress& progress = {});

} // namespace sortsteps
