#pragma once

#include "sorting/shapes.h"
#include "sorting/sort_table.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace sortsteps {

// The steps of one sort on the array of one count, with what the run did to the values.
struct StepRow {
    int count = 0;
    const SortEntry* sort = nullptr;
    std::uint64_t steps = 0;
    SortCounts counts;
};

// What a chart or table shows of each run.
enum class Measure { Steps, Comparisons, Exchanges, Moves };

// The measure's name as --measure takes it and a table's column shows it: "steps", ...
std::string_view NameOf(Measure measure);
std::optional<Measure> FindMeasure(std::string_view name);
// The names separated by ", ", for usage texts and errors.
std::string MeasureNames();

// The row's figure of the measure.
std::uint64_t MeasureOf(const StepRow& row, Measure measure);

// Called after each run with the runs done so far and all runs.
using ChartProgress = std::function<void(std::size_t done, std::size_t total)>;

// Runs every sort on the array of every count: the array the window shows after start-up with
// that count in place of 50, from a generator started afresh from seed for each run, whose
// further draws give the quick sort its pivots; both fills in the given shape. Rows in count
// order, then in the order of sorts.
std::vector<StepRow> CountSteps(const std::vector<int>& counts,
                                const std::vector<const SortEntry*>& sorts, std::uint32_t seed,
                                const ChartProgress& progress = {}, Shape shape = Shape::Random);

} // namespace sortsteps
