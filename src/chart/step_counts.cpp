#include "chart/step_counts.h"

#include "sorting/counting_steps.h"
#include "sorting/fill.h"
#include "sorting/random_source.h"

namespace sortsteps {

namespace {

std::uint64_t RunSort(const SortEntry& sort, int count, std::uint32_t seed) {
    RandomSource random(seed);
    Values values = StartupArray(count, random);
    CountingSteps steps;
    sort.procedure(values, steps, random);
    return steps.Steps();
}

} // namespace

std::vector<StepRow> CountSteps(const std::vector<int>& counts,
                                const std::vector<const SortEntry*>& sorts, std::uint32_t seed,
                                const ChartProgress& progress) {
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
