#pragma once

#include "sorting/random_source.h"
#include "sorting/sort_counter.h"
#include "sorting/sort_table.h"
#include "sorting/values.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sortsteps {

// The counts of a whole run at each of its steps, known before the run is shown: the sort's
// counting twin runs on copies of the array and the generator, so the run the user watches
// draws the same pivots and shows the same steps, and each of them can show its counts so far
// beside the whole run's.
class CountedRun {
public:
    CountedRun() = default;

    // Runs sort on values with pivots from random, both copies; a sort without a counting
    // twin leaves the run empty.
    CountedRun(const SortEntry& sort, Values values, RandomSource random);

    // The number of steps the run shows.
    std::size_t Steps() const { return atStep_.size(); }

    // The counts when step k (0-based) is shown, step k included; the last step's are the
    // whole run's. k must be below Steps().
    RunCounts At(std::size_t k) const;

    // What the whole run does, to its end.
    const RunCounts& Total() const { return total_; }

private:
    // 32 bits are plenty: 400 elements make at most about 160,000 steps.
    using Packed = std::array<std::uint32_t, 3>;
    std::vector<Packed> atStep_;
    RunCounts total_;
};

} // namespace sortsteps
