#include "sorting/listings.h"
#include "sorting/sorts.h"

#include <algorithm>
#include <string>

namespace sortsteps {

void CombSort(Values& values, StepProtocol& steps, RandomSource& random) {
    SortCounter unused;
    CombSort(values, steps, random, unused);
}

// The gap shrinks by a factor of 1.3 (in whole numbers: times 10, divided by 13) down to 1;
// passes with gap 1 go on until one exchanges nothing.
void CombSort(Values& values, StepProtocol& steps, RandomSource& /*random*/, SortCounter& counter) {
    if (NothingToSort(values)) {
        return;
    }
    const Index n = static_cast<Index>(UpperBound(values));
    steps.SetLegend("Current Element", std::nullopt, "to be compared with", std::nullopt);
    int gap = n;
    bool exchanged = true;
    while (gap > 1 || exchanged) {
        gap = std::max(gap * 10 / 13, 1);
        exchanged = false;
        for (Index i = 1; i + gap <= n; ++i) {
            const Index other = static_cast<Index>(i + gap);
            steps.ShowStepText(
                "Gap " + std::to_string(gap),
                "Comparing Elements " + std::to_string(i) + " and " + std::to_string(other), "");
            steps.AtLine(comb_lines::kCompare);
            steps.UpdateGraph(values, -1, -1, i, -1, other, -1);
            counter.Compared();
            if (values[i] > values[other]) { // strict: equal values stay
                CountedSwap(values[i], values[other], counter);
                exchanged = true;
            }
        }
    }
    steps.ClearStepText();
    steps.ClearLegend();
}

} // namespace sortsteps
