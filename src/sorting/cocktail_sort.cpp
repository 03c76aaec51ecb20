#include "sorting/listings.h"
#include "sorting/sorts.h"

#include <string>

namespace sortsteps {

namespace {

// The split lines frame the part not yet in place, lo to hi: the first stands left of element
// lo, the second right of element hi.
void ShowComparison(StepProtocol& steps, const Values& values, int pass, Index lo, Index hi,
                    Index current, Index other, int line) {
    steps.ShowStepText(
        "Pass " + std::to_string(pass) + (pass % 2 == 1 ? ", down" : ", up"),
        "Comparing Elements " + std::to_string(current) + " and " + std::to_string(other), "");
    steps.AtLine(line);
    steps.UpdateGraph(values, lo, hi, current, -1, other, -1);
}

void ShowPassEnd(StepProtocol& steps, const Values& values, Index lo, Index hi, int line) {
    steps.ClearStepText();
    steps.AtLine(line);
    steps.UpdateGraph(values, lo, hi, -1, -1, -1, -1);
}

// Exchanges elements j - 1 and j when they stand in the wrong order; returns whether it did.
bool Order(Values& values, Index j, SortCounter& counter) {
    counter.Compared();
    if (values[j - 1] > values[j]) { // strict: equal values keep their places
        CountedSwap(values[j - 1], values[j], counter);
        return true;
    }
    return false;
}

} // namespace

void CocktailSort(Values& values, StepProtocol& steps, RandomSource& random) {
    SortCounter unused;
    CocktailSort(values, steps, random, unused);
}

// Passes down carry the smallest value of lo..hi to lo, passes up the largest to hi; the run
// ends after a pass that exchanged nothing, or when lo meets hi.
void CocktailSort(Values& values, StepProtocol& steps, RandomSource& /*random*/,
                  SortCounter& counter) {
    if (NothingToSort(values)) {
        return;
    }
    Index lo = 1;
    Index hi = static_cast<Index>(UpperBound(values));
    steps.SetLegend("Current Element", std::nullopt, "to be compared with", std::nullopt);
    int pass = 0;
    while (true) {
        ++pass;
        bool exchanged = false;
        for (Index j = hi; j >= lo + 1; --j) {
            ShowComparison(steps, values, pass, lo, hi, j, static_cast<Index>(j - 1),
                           cocktail_lines::kCompareDown);
            exchanged |= Order(values, j, counter);
        }
        ++lo;
        ShowPassEnd(steps, values, lo, hi, cocktail_lines::kPassEndDown);
        if (!exchanged || lo >= hi) {
            break;
        }
        ++pass;
        exchanged = false;
        for (Index j = static_cast<Index>(lo + 1); j <= hi; ++j) {
            ShowComparison(steps, values, pass, lo, hi, static_cast<Index>(j - 1), j,
                           cocktail_lines::kCompareUp);
            exchanged |= Order(values, j, counter);
        }
        --hi;
        ShowPassEnd(steps, values, lo, hi, cocktail_lines::kPassEndUp);
        if (!exchanged || lo >= hi) {
            break;
        }
    }
    steps.ClearLegend();
}

} // namespace sortsteps
