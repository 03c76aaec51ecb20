#include "sorting/listings.h"
#include "sorting/sorts.h"

#include <vector>

namespace sortsteps {

namespace {

// Merges the sorted halves lo..mid and mid + 1..hi through a scratch array of their own. The
// scratch array is no bar: only the copies back into the array count as moves.
void Merge(Values& values, Index lo, Index mid, Index hi, SortCounter& counter) {
    std::vector<Value> scratch;
    scratch.reserve(static_cast<std::size_t>(hi - lo + 1));
    Index i = lo;
    Index j = static_cast<Index>(mid + 1);
    while (i <= mid && j <= hi) {
        counter.Compared();
        // The left value goes first only when strictly smaller.
        if (values[i] < values[j]) {
            scratch.push_back(values[i++]);
        } else {
            scratch.push_back(values[j++]);
        }
    }
    while (i <= mid) {
        scratch.push_back(values[i++]);
    }
    while (j <= hi) {
        scratch.push_back(values[j++]);
    }
    Index k = lo;
    for (const Value value : scratch) {
        values[k++] = value;
        counter.Moved();
    }
}

} // namespace

void MergeSort(Values& values, StepProtocol& steps, RandomSource& random) {
    SortCounter unused;
    MergeSort(values, steps, random, unused);
}

void MergeSort(Values& values, StepProtocol& steps, RandomSource& /*random*/,
               SortCounter& counter) {
    if (NothingToSort(values)) {
        return;
    }
    const Index n = static_cast<Index>(UpperBound(values));
    MergeSortRange(values, 1, n, steps, counter);
}

void MergeSortRange(Values& values, Index lo, Index hi, StepProtocol& steps) {
    SortCounter unused;
    MergeSortRange(values, lo, hi, steps, unused);
}

void MergeSortRange(Values& values, Index lo, Index hi, StepProtocol& steps, SortCounter& counter) {
    steps.SetLegend("Merged Elements", "Left part, sorted", "Right part, sorted", std::nullopt);
    const Index mid = static_cast<Index>((lo + hi) / 2); // odd lengths: the left half is longer
    if (lo < mid) {
        MergeSortRange(values, lo, mid, steps, counter);
    }
    if (mid + 1 < hi) {
        MergeSortRange(values, static_cast<Index>(mid + 1), hi, steps, counter);
    }

    steps.ShowStepText("The two subsections are sorted... ", "so merge them together", "");
    steps.AtLine(merge_lines::kMerge);
    steps.UpdateGraph(values, lo, hi, -1, -1, -1, -1, std::nullopt, std::nullopt, lo, mid, hi);
    Merge(values, lo, mid, hi, counter);
    steps.ShowStepText("Two sections merged.", "", "");
    steps.AtLine(merge_lines::kMerged);
    steps.UpdateGraph(values, lo, hi, -1, -1, -1, -1, std::nullopt, std::nullopt, lo, std::nullopt,
                      hi);
    steps.ClearStepText();
}

} // namespace sortsteps
