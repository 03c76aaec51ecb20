#include "sorting/listings.h"
#include "sorting/sorts.h"

#include <string>

namespace sortsteps {

namespace {

// One gapped insertion pass: every element from h + 1 on is inserted into its chain.
void RunGappedPass(Values& values, StepProtocol& steps, Index n, Index h, SortCounter& counter) {
    for (Index i = h + 1; i <= n; ++i) {
        const Value c = values[i];
        Index j = i;
        while (j > h) {
            counter.Compared();
            if (!(values[j - h] > c)) { // strict: stops at a value equal to c
                break;
            }
            j -= h;
        }
        // Shown before anything moves, green marker under the place c will take.
        steps.ShowStepText("h = " + std::to_string(h),
                           "Place Element " + std::to_string(i) + " in its correct position", "");
        steps.AtLine(shell_lines::kPlace);
        steps.UpdateGraph(values, i, -1, -1, -1, j, -1, i, h);
        for (Index k = i; k >= j + h; k -= h) {
            values[k] = values[k - h];
            counter.Moved();
        }
        values[j] = c;
        counter.Moved();
    }
}

} // namespace

// Gaps from 1, 4, 13, 40, 121, 364, 1093: from the largest below n down to 1.
void ShellSort(Values& values, StepProtocol& steps, RandomSource& random) {
    SortCounter unused;
    ShellSort(values, steps, random, unused);
}

void ShellSort(Values& values, StepProtocol& steps, RandomSource& /*random*/,
               SortCounter& counter) {
    if (NothingToSort(values)) {
        return;
    }
    const Index n = static_cast<Index>(UpperBound(values));
    steps.SetLegend("Element to be inserted", "Unsorted elements", "Sorted elements", std::nullopt);
    Index h = 1;
    do {
        h = static_cast<Index>(3 * h + 1);
    } while (h < n);
    do {
        h /= 3;
        RunGappedPass(values, steps, n, h, counter);
    } while (h != 1);
    // The last step's texts stay standing.
    steps.ClearLegend();
}

} // namespace sortsteps
