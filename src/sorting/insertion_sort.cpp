#include "sorting/listings.h"
#include "sorting/sorts.h"

#include <string>

namespace sortsteps {

void InsertionSort(Values& values, StepProtocol& steps, RandomSource& random) {
    SortCounter unused;
    InsertionSort(values, steps, random, unused);
}

void InsertionSort(Values& values, StepProtocol& steps, RandomSource& /*random*/,
                   SortCounter& counter) {
    if (NothingToSort(values)) {
        return;
    }
    const Index n = static_cast<Index>(UpperBound(values));
    steps.SetLegend("Element to be inserted", std::nullopt, "Best location so far found",
                    std::nullopt);
    for (Index i = 2; i <= n; ++i) {
        // All five kinds of step of element i share their first line.
        const std::string heading = "Looking for the location for Element " + std::to_string(i);
        const auto step = [&](int line, const std::string& line2, int split, int red, int green,
                              int hide) {
            steps.ShowStepText(heading, line2, "");
            steps.AtLine(line);
            steps.UpdateGraph(values, split, -1, red, -1, green, hide);
        };

        step(insertion_lines::kLook, "", i, i, -1, -1);
        Index pos = i;
        const Value v = values[i];
        bool found = false;
        // Search the sorted front while the array is still unchanged; element 0 is never read.
        while (!found) {
            step(insertion_lines::kCompare, "Compare with Element " + std::to_string(pos - 1), i, i,
                 pos - 1, -1);
            counter.Compared();
            if (v >= values[pos - 1]) { // an equal left neighbour stays left of v
                found = true;
            } else {
                --pos;
                if (pos == 1) {
                    found = true;
                }
            }
        }
        // Location 1 passes green 0, which names no bar.
        step(insertion_lines::kFound, "Proper location found at " + std::to_string(pos), i, i,
             pos - 1, -1);

        for (Index j = i; j >= pos + 1; --j) {
            values[j] = values[j - 1];
            counter.Moved();
        }
        // Element pos still holds its old value: hide it to show the gap.
        step(insertion_lines::kMakeRoom, "Move the other Elements to make room", i + 1, -1, -1,
             pos);
        values[pos] = v;
        counter.Moved();
        step(insertion_lines::kSlot, "Then slot it into its correct position.", i + 1, pos, -1, -1);
        steps.ClearStepText();
    }
    steps.ClearLegend();
}

} // namespace sortsteps
