#pragma once

#include "sorting/swap_values.h"
#include "sorting/values.h"

#include <cstdint>

namespace sortsteps {

// What a sort run did to the values, counted where the sort does it.
struct SortCounts {
    std::uint64_t comparisons = 0; // one per comparison of two values
    std::uint64_t exchanges = 0;   // one per exchange of two elements, also of one with itself
    std::uint64_t moves = 0;       // one per value written into the array other than by an
                                   // exchange (insertion, Shell and merge sort)

    bool operator==(const SortCounts&) const = default;
};

// The counts of a run up to one of its steps, that step included, or of a whole run.
struct RunCounts {
    SortCounts sort;
    std::uint64_t steps = 0;

    bool operator==(const RunCounts&) const = default;
};

// Handed to a sort like its generator. Counting changes nothing a sort does: its steps, texts
// and draws stay exactly those of a run without a counter.
class SortCounter {
public:
    void Compared() { ++counts_.comparisons; }
    void Exchanged() { ++counts_.exchanges; }
    void Moved() { ++counts_.moves; }

    const SortCounts& Counts() const { return counts_; }

private:
    SortCounts counts_;
};

// SwapValues, counted as one exchange.
inline void CountedSwap(Value& first, Value& second, SortCounter& counter) {
    counter.Exchanged();
    SwapValues(first, second);
}

} // namespace sortsteps
