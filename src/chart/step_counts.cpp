#include "step_counts.h"

#include "fill.h"
#include "random_source.h"
#include "sorts.h"

#include <random>

namespace sortsteps {

namespace {

// The generator of one run: the program's engine and draw, started from the program's fixed
// state or from the given seed.
class RunGenerator {
public:
    explicit RunGenerator(std::optional<std::uint32_t> seed)
        : engine_(seed.value_or(std::mt19937::default_seed)) {}
    float Next() { return RandomSource::ToUnit(static_cast<std::uint32_t>(engine_())); }

private:
    std::mt19937 engine_;
};

// Start-up applies its count twice, and each time fills the array anew; the second fill stays.
Values StartupArrayOf(int count, RunGenerator& generator) {
    Values values(static_cast<std::size_t>(count) + 1, 0);
    for (int fill = 0; fill < 2; ++fill) {
        for (int i = 1; i <= count; ++i) {
            values[static_cast<std::size_t>(i)] = ScaledValue(kGraphHeight, generator.Next());
        }
    }
    return values;
}

std::uint64_t RunSort(const SortEntry& sort, int count, std::optional<std::uint32_t> seed) {
    RunGenerator generator(seed);
    Values values = StartupArrayOf(count, generator);
    CountingSteps steps;
    if (sort.procedure == QuickSort) {
        QuickSortRange(values, 1, static_cast<Index>(count), steps,
                       [&generator] { return generator.Next(); });
    } else {
        sort.procedure(values, steps);
    }
    return steps.Steps();
}

} // namespace

std::vector<StepRow> CountSteps(const std::vector<int>& counts,
                                const std::vector<const SortEntry*>& sorts,
                                std::optional<std::uint32_t> seed, const ChartProgress& progress) {
    std::vector<StepRow> rows;
    rows.reserve(counts.size() * sorts.size());
    for (int count : counts) {
        for (const SortEntry* sort : sorts) {
            rows.push_back(StepRow{count, sort, RunSort(*sort, count, seed)});
            if (progress) {
                progress(rows.size(), counts.size() * sorts.size());
            }
        }
    }
    return rows;
}

} // namespace sortsteps
