/*
 * Runs sorts on freshly built arrays and turns each run into a row of figures. CountSteps pairs
 * each element count with each sort and hands the pair to RunSort, which makes its own generator,
 * array and counters, so no state passes from one run to the next. The functions for measure names
 * all read one table, so parsing, printing and listing agree.
 */
#include "chart/step_counts.h"

#include "sorting/counting_steps.h"
#include "sorting/fill.h"
#include "sorting/random_source.h"

namespace sortsteps {

namespace {

// The array is filled first and the sort then goes on drawing from the same generator, so the
// order of these two uses decides the sort's own draws. The row keeps a pointer to the sort's
// entry, which must outlive it.
StepRow RunSort(const SortEntry& sort, int count, std::uint32_t seed, Shape shape) {
    RandomSource random(seed);
    Values values = StartupArray(count, shape, random);
    CountingSteps steps;
    SortCounter counter;
    sort.counted(values, steps, random, counter);
    return StepRow{count, &sort, steps.Steps(), counter.Counts()};
}

constexpr std::pair<Measure, std::string_view> kMeasures[] = {
    {Measure::Steps, "steps"},
    {Measure::Comparisons, "comparisons"},
    {Measure::Exchanges, "exchanges"},
    {Measure::Moves, "moves"},
};

} // namespace

std::string_view NameOf(Measure measure) {
    for (const auto& [m, name] : kMeasures) {
        if (m == measure) {
            return name;
        }
    }
    return {};
}

std::optional<Measure> FindMeasure(std::string_view name) {
    for (const auto& [m, n] : kMeasures) {
        if (n == name) {
            return m;
        }
    }
    return std::nullopt;
}

std::string MeasureNames() {
    std::string names;
    for (const auto& [m, name] : kMeasures) {
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return names;
}

std::uint64_t MeasureOf(const StepRow& row, Measure measure) {
    switch (measure) {
    case Measure::Steps:
        return row.steps;
    case Measure::Comparisons:
        return row.counts.comparisons;
    case Measure::Exchanges:
        return row.counts.exchanges;
    case Measure::Moves:
        return row.counts.moves;
    }
    return row.steps;
}

std::vector<StepRow> CountSteps(const std::vector<int>& counts,
                                const std::vector<const SortEntry*>& sorts, std::uint32_t seed,
                                const ChartProgress& progress, Shape shape) {
    std::vector<StepRow> rows;
    // Reserved for the full product: 3 counts and 2 sorts give 6 rows, and the last progress call
    // reports 6 of 6.
    rows.reserve(counts.size() * sorts.size());
    for (int count : counts) {
        for (const SortEntry* sort : sorts) {
            rows.push_back(RunSort(*sort, count, seed, shape));
            if (progress) {
                progress(rows.size(), counts.size() * sorts.size());
            }
        }
    }
    return rows;
}

} // namespace sortsteps
