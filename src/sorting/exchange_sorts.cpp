#include "sorting/listings.h"
#include "sorting/sorts.h"

#include <string>

namespace sortsteps {

namespace {

void SetExchangeLegend(StepProtocol& steps) {
    steps.SetLegend("Current Element", std::nullopt, "to be compared with", std::nullopt);
}

// The listing lines of a pass's two kinds of step.
struct PassLines {
    int compare;
    int passEnd;
};

// Shown before elements j - 1 and j are compared, so the pair still stands in its old order.
void ShowComparison(StepProtocol& steps, const Values& values, Index pass, Index j, int line) {
    steps.ShowStepText("Pass " + std::to_string(pass),
                       "Comparing Elements " + std::to_string(j) + " and " + std::to_string(j - 1),
                       "");
    steps.AtLine(line);
    steps.UpdateGraph(values, pass, -1, j, -1, j - 1, -1);
}

// The split line moves past the element the pass has put in place.
void ShowPassEnd(StepProtocol& steps, const Values& values, Index pass, int line) {
    steps.ClearStepText();
    steps.AtLine(line);
    steps.UpdateGraph(values, pass + 1, -1, -1, -1, -1, -1);
}

// Scans from the last element down to lowest, carrying the smallest value of the scanned part
// to its front. Returns whether anything was exchanged.
bool RunPass(Values& values, StepProtocol& steps, Index n, Index pass, Index lowest,
             PassLines lines, SortCounter& counter) {
    bool exchanged = false;
    for (Index j = n; j >= lowest; --j) {
        ShowComparison(steps, values, pass, j, lines.compare);
        counter.Compared();
        if (values[j - 1] > values[j]) { // strict: equal values keep their places
            CountedSwap(values[j - 1], values[j], counter);
            exchanged = true;
        }
    }
    ShowPassEnd(steps, values, pass, lines.passEnd);
    return exchanged;
}

// Passes 1 to n - 1, each scanning the whole array down to element 2, or only down to where
// the sorted front begins.
void RunEveryPass(Values& values, StepProtocol& steps, bool toSortedFront, PassLines lines,
                  SortCounter& counter) {
    if (NothingToSort(values)) {
        return;
    }
    const Index n = static_cast<Index>(UpperBound(values));
    SetExchangeLegend(steps);
    for (Index pass = 1; pass <= n - 1; ++pass) {
        RunPass(values, steps, n, pass, toSortedFront ? pass + 1 : 2, lines, counter);
    }
    steps.ClearLegend();
}

} // namespace

// Every pass scans the whole array, the part already in place included.
void SimpleSort(Values& values, StepProtocol& steps, RandomSource& random) {
    SortCounter unused;
    SimpleSort(values, steps, random, unused);
}

void SimpleSort(Values& values, StepProtocol& steps, RandomSource& /*random*/,
                SortCounter& counter) {
    RunEveryPass(values, steps, false, {simple_lines::kCompare, simple_lines::kPassEnd}, counter);
}

// Every pass stops where the sorted front begins.
void BubbleSort(Values& values, StepProtocol& steps, RandomSource& random) {
    SortCounter unused;
    BubbleSort(values, steps, random, unused);
}

void BubbleSort(Values& values, StepProtocol& steps, RandomSource& /*random*/,
                SortCounter& counter) {
    RunEveryPass(values, steps, true, {bubble_lines::kCompare, bubble_lines::kPassEnd}, counter);
}

// Like BubbleSort, but ends after the first pass that exchanged nothing. When pass n - 1 still
// exchanged, pass n runs with an empty scan and shows only its pass-end step.
void BubbleExitSort(Values& values, StepProtocol& steps, RandomSource& random) {
    SortCounter unused;
    BubbleExitSort(values, steps, random, unused);
}

void BubbleExitSort(Values& values, StepProtocol& steps, RandomSource& /*random*/,
                    SortCounter& counter) {
    if (NothingToSort(values)) {
        return;
    }
    const Index n = static_cast<Index>(UpperBound(values));
    SetExchangeLegend(steps);
    bool exchanged = true;
    Index pass = 0;
    while (exchanged) {
        ++pass;
        exchanged = RunPass(values, steps, n, pass, pass + 1,
                            {bubble_exit_lines::kCompare, bubble_exit_lines::kPassEnd}, counter);
    }
    steps.ClearLegend();
}

} // namespace sortsteps
