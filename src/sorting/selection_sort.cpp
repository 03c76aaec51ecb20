#include "sorting/listings.h"
#include "sorting/sorts.h"

#include <string>

namespace sortsteps {

namespace {

// Shown before element j is compared with the candidate found so far.
void ShowCheck(StepProtocol& steps, const Values& values, Index pass, Index best, Index j) {
    steps.ShowStepText("Pass " + std::to_string(pass), "Best Candidate " + std::to_string(best),
                       "Checking Element " + std::to_string(j));
    steps.AtLine(selection_lines::kCheck);
    steps.UpdateGraph(values, pass, -1, j, -1, best, -1);
}

// Shown after the exchange, with element pass in its final place.
void ShowSwap(StepProtocol& steps, const Values& values, Index pass, Index best) {
    steps.ShowStepText(
        "Pass " + std::to_string(pass),
        "Swapped Element " + std::to_string(pass) + " with Element " + std::to_string(best), "");
    steps.AtLine(selection_lines::kSwap);
    steps.UpdateGraph(values, pass + 1, -1, -1, -1, -1, -1);
}

} // namespace

void SelectionSort(Values& values, StepProtocol& steps, RandomSource& random) {
    SortCounter unused;
    SelectionSort(values, steps, random, unused);
}

void SelectionSort(Values& values, StepProtocol& steps, RandomSource& /*random*/,
                   SortCounter& counter) {
    if (NothingToSort(values)) {
        return;
    }
    const Index n = static_cast<Index>(UpperBound(values));
    steps.SetLegend("Element being checked", std::nullopt, "Smallest element so far found",
                    std::nullopt);
    for (Index i = 1; i <= n - 1; ++i) {
        Index best = i;
        for (Index j = i + 1; j <= n; ++j) {
            ShowCheck(steps, values, i, best, j);
            counter.Compared();
            if (values[j] < values[best]) { // strict: of equal values the earlier one stays
                best = j;
            }
        }
        CountedSwap(values[i], values[best], counter); // also when best is still i
        ShowSwap(steps, values, i, best);
    }
    steps.ClearStepText();
    steps.ClearLegend();
}

} // namespace sortsteps
