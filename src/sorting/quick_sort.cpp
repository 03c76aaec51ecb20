/*
 * Sorts by partitioning a section around a randomly drawn pivot and then recursing into the two
 * sides, left side first. Each call takes exactly one draw, before it compares anything, so the
 * draws and the order of the recursion together decide which pivots a run picks. The forms without
 * a counter run the same code with a throwaway one, so counted and uncounted runs show the same
 * steps.
 */
#include "sorting/listings.h"
#include "sorting/random_source.h"
#include "sorting/rounding.h"
#include "sorting/sorts.h"

#include <cstdint>

namespace sortsteps {

void QuickSort(Values& values, StepProtocol& steps, RandomSource& random) {
    SortCounter unused;
    QuickSort(values, steps, random, unused);
}

void QuickSort(Values& values, StepProtocol& steps, RandomSource& random, SortCounter& counter) {
    if (NothingToSort(values)) {
        return;
    }
    const Index n = static_cast<Index>(UpperBound(values));
    // The generator is captured by reference, so every draw in the recursion advances the caller's
    // own generator.
    QuickSortRange(
        values, 1, n, steps, [&random] { return random.Next(); }, counter);
}

void QuickSortRange(Values& values, Index lo, Index hi, StepProtocol& steps,
                    const PivotDraw& draw) {
    SortCounter unused;
    QuickSortRange(values, lo, hi, steps, draw, unused);
}

void QuickSortRange(Values& values, Index lo, Index hi, StepProtocol& steps, const PivotDraw& draw,
                    SortCounter& counter) {
    steps.SetLegend("Pivot Element", "Element too large", "Element too small", std::nullopt);
    // Every step frames the section with the two split lines.
    const auto step = [&](int line, const char* line1, const char* line2, int red, int yellow,
                          int green) {
        steps.ShowStepText(line1, line2, "");
        steps.AtLine(line);
        steps.UpdateGraph(values, lo, hi, red, yellow, green, -1);
    };

    // lo and hi are each chosen about half as often as an index between them.
    const float r = draw();
    // The offset runs from 0 to hi - lo, both included. With lo = 1 and hi = 5, r = 0.1 gives 0.4
    // and p = 1, while r = 0.9 gives 3.6 and p = 5.
    const std::int32_t p =
        lo + static_cast<std::int32_t>(RoundHalfEven((hi - lo) * static_cast<double>(r)));
    step(quick_lines::kSelectPivot, "Select a pivot Element", "", p, -1, -1);
    CountedSwap(values[p], values[hi], counter);
    const std::int32_t v = values[hi];
    step(quick_lines::kPivotRight, "and put it at the extreme right of the section to be sorted",
         "", hi, -1, -1);

    // Both indices start one place outside the part to scan, because the loops step before they
    // read; hi holds the pivot and is left out.
    std::int32_t i = lo - 1;
    std::int32_t j = hi;
    do {
        do {
            // Stepping first also moves past a pair just swapped, so values equal to v cannot
            // stall the loop.
            ++i;
            counter.Compared();
        } while (values[i] < v); // v at hi stops it
        do {
            --j;
            // In a right-hand section, element lo - 1 is an earlier pivot already in its slot, so
            // it is no greater than v. When lo is 1, the stop depends on element 0 not exceeding
            // v.
            counter.Compared();
        } while (values[j] > v); // the element before lo stops it
        if (i < j) {
            step(quick_lines::kFoundPair, "Two Elements found to be incorrectly placed...", "", hi,
                 i, j);
            CountedSwap(values[i], values[j], counter);
            step(quick_lines::kSwapPair, "so swap them", "", hi, i, j);
        }
    } while (i < j);
    // Element i is now the first of the part not less than v, so it may go to hi. For 3 1 2 with
    // pivot 2, the pair swap gives 1 3 2, the scans cross with i = 2, and this swap gives 1 2 3.
    CountedSwap(values[i], values[hi], counter);
    step(quick_lines::kPivotBack, "Then put the pivot element back in its correct slot",
         "and start the next pass", i, -1, -1);
    steps.ClearStepText();

    // Slot i is final and belongs to neither side, so sections always shrink; a side of fewer than
    // two elements is already sorted.
    if (lo < i - 1) {
        QuickSortRange(values, lo, static_cast<Index>(i - 1), steps, draw, counter);
    }
    if (i + 1 < hi) {
        QuickSortRange(values, static_cast<Index>(i + 1), hi, steps, draw, counter);
    }
}

} // namespace sortsteps
