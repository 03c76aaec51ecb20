#include "sorting/listings.h"
#include "sorting/sorts.h"

#include <array>
#include <string>
#include <vector>

namespace sortsteps {

namespace {

std::string DigitName(int place) {
    switch (place) {
    case 1:
        return "ones";
    case 10:
        return "tens";
    case 100:
        return "hundreds";
    default:
        return "thousands";
    }
}

// Whether some value still has a digit at place or above: a pass needs no comparison of two
// values to know.
bool DigitsLeft(const Values& values, int place) {
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (values[i] / place != 0) {
            return true;
        }
    }
    return false;
}

} // namespace

void RadixSort(Values& values, StepProtocol& steps, RandomSource& random) {
    SortCounter unused;
    RadixSort(values, steps, random, unused);
}

// Least significant digit first, base 10. Each pass distributes the values into ten buckets
// by one digit, keeping their order within a bucket, and places them back bucket by bucket,
// one element a step. The buckets are no bars: only the values placed back count, as moves.
void RadixSort(Values& values, StepProtocol& steps, RandomSource& /*random*/,
               SortCounter& counter) {
    if (NothingToSort(values)) {
        return;
    }
    const Index n = static_cast<Index>(UpperBound(values));
    int place = 1;
    int pass = 0;
    do {
        ++pass;
        const std::string digit = DigitName(place);
        const std::string passLine = "Pass " + std::to_string(pass) + ": the " + digit + " digit";
        steps.SetLegend(std::nullopt, std::nullopt, std::nullopt,
                        "Values to distribute by their " + digit + " digit");
        steps.ShowStepText(
            passLine, "Distribute the values into ten buckets by their " + digit + " digit", "");
        steps.AtLine(radix_lines::kDistribute);
        steps.UpdateGraph(values, -1, -1, -1, -1, -1, -1);

        std::array<std::vector<Value>, 10> buckets;
        for (Index i = 1; i <= n; ++i) {
            buckets[static_cast<std::size_t>(values[i] / place % 10)].push_back(values[i]);
        }
        Index k = 0;
        for (std::size_t b = 0; b < buckets.size(); ++b) {
            if (buckets[b].empty()) {
                continue;
            }
            steps.SetLegend("Placed from bucket " + std::to_string(b) + " of the " + digit +
                                " digit",
                            std::nullopt, std::nullopt, std::nullopt);
            for (const Value value : buckets[b]) {
                ++k;
                values[k] = value;
                counter.Moved();
                steps.ShowStepText(passLine,
                                   "Bucket " + std::to_string(b) +
                                       ": its next value goes to Element " + std::to_string(k),
                                   "Right of the split line: values still in their buckets");
                steps.AtLine(radix_lines::kPlace);
                steps.UpdateGraph(values, k + 1, -1, k, -1, -1, -1);
            }
        }
        place *= 10;
    } while (place <= 1000 && DigitsLeft(values, place));
    steps.ClearStepText();
    steps.ClearLegend();
}

} // namespace sortsteps
