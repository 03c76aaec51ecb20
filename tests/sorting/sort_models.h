#pragma once

// The test's own versions of the sorts beyond the window's buttons, each written from the
// textbook rather than from the sort's file: the steps it should show (marks, listing line and
// values) and its counts, for CompareWithModel and the count tests.

#include "model_runs.h"
#include "sorting/listings.h"

#include <array>
#include <vector>

namespace sortsteps::testing {

// Sifts element i down through elements 1 to m, recursively, one step per parent compared with
// its larger child; the split line stands right of element m.
inline void HeapSift(Values& v, int i, int m, ModelRun& run) {
    const int left = 2 * i;
    if (left > m) {
        return;
    }
    int larger = left;
    int smaller = -1;
    if (left + 1 <= m) {
        ++run.counts.comparisons;
        larger = v[left + 1] > v[left] ? left + 1 : left;
        smaller = larger == left ? left + 1 : left;
    }
    run.Step(v, heap_lines::kCompare, m + 1, -1, i, smaller, larger);
    ++run.counts.comparisons;
    if (v[i] >= v[larger]) {
        return;
    }
    std::swap(v[i], v[larger]);
    ++run.counts.exchanges;
    HeapSift(v, larger, m, run);
}

inline ModelRun HeapModel(Values v) {
    ModelRun run;
    const int n = static_cast<int>(v.size()) - 1;
    for (int i = n / 2; i >= 1; --i) {
        HeapSift(v, i, n, run);
    }
    for (int last = n; last >= 2; --last) {
        run.Step(v, heap_lines::kSwapRoot, last + 1, -1, 1, -1, last);
        std::swap(v[1], v[last]);
        ++run.counts.exchanges;
        HeapSift(v, 1, last - 1, run);
    }
    run.Step(v, heap_lines::kSorted, 1, -1, -1, -1, -1);
    return run;
}

// Passes down and up by turns over the part not yet in place, lo to hi.
inline ModelRun CocktailModel(Values v) {
    ModelRun run;
    int lo = 1;
    int hi = static_cast<int>(v.size()) - 1;
    const auto pass = [&](bool down) {
        bool exchanged = false;
        const int first = down ? hi : lo + 1;
        const int step = down ? -1 : 1;
        for (int j = first; down ? j > lo : j <= hi; j += step) {
            const int current = down ? j : j - 1;
            const int other = down ? j - 1 : j;
            run.Step(v, down ? cocktail_lines::kCompareDown : cocktail_lines::kCompareUp, lo, hi,
                     current, -1, other);
            ++run.counts.comparisons;
            if (v[j - 1] > v[j]) {
                std::swap(v[j - 1], v[j]);
                ++run.counts.exchanges;
                exchanged = true;
            }
        }
        (down ? lo : hi) += down ? 1 : -1;
        run.Step(v, down ? cocktail_lines::kPassEndDown : cocktail_lines::kPassEndUp, lo, hi, -1,
                 -1, -1);
        return exchanged && lo < hi;
    };
    for (bool down = true; pass(down); down = !down) {
    }
    return run;
}

// Gaps n * 10 / 13, and so on down to 1; gap 1 again until a pass exchanges nothing.
inline ModelRun CombModel(Values v) {
    ModelRun run;
    const int n = static_cast<int>(v.size()) - 1;
    std::vector<int> gaps;
    for (int gap = n * 10 / 13; gap > 1; gap = gap * 10 / 13) {
        gaps.push_back(gap);
    }
    const auto pass = [&](int gap) {
        bool exchanged = false;
        for (int i = 1; i + gap <= n; ++i) {
            run.Step(v, comb_lines::kCompare, -1, -1, i, -1, i + gap);
            ++run.counts.comparisons;
            if (v[i] > v[i + gap]) {
                std::swap(v[i], v[i + gap]);
                ++run.counts.exchanges;
                exchanged = true;
            }
        }
        return exchanged;
    };
    for (const int gap : gaps) {
        pass(gap);
    }
    while (pass(1)) {
    }
    return run;
}

// As many passes as the largest value has digits (one for values below 10), each a stable
// counting of the digit and the values written back bucket by bucket.
inline ModelRun RadixModel(Values v) {
    ModelRun run;
    const int n = static_cast<int>(v.size()) - 1;
    int digits = 1;
    for (int i = 1; i <= n; ++i) {
        for (int d = 1, p = 10; p <= v[i]; ++d, p *= 10) {
            digits = std::max(digits, d + 1);
        }
    }
    for (int d = 0, place = 1; d < digits; ++d, place *= 10) {
        run.Step(v, radix_lines::kDistribute, -1, -1, -1, -1, -1);
        const Values before = v;
        int k = 0;
        for (int bucket = 0; bucket <= 9; ++bucket) {
            for (int i = 1; i <= n; ++i) {
                if (before[i] / place % 10 == bucket) {
                    v[++k] = before[i];
                    ++run.counts.moves;
                    run.Step(v, radix_lines::kPlace, k + 1, -1, k, -1, -1);
                }
            }
        }
    }
    return run;
}

// The models of these sorts by their table names, every one checked on ModelArrays().
inline constexpr std::array<std::pair<std::string_view, ModelRun (*)(Values)>, 4> kModels{{
    {"heap", HeapModel},
    {"cocktail", CocktailModel},
    {"comb", CombModel},
    {"radix", RadixModel},
}};

// The model of one of these sorts by its table name; nullptr for another.
inline ModelRun (*ModelOf(std::string_view sort))(Values) {
    for (const auto& [name, model] : kModels) {
        if (name == sort) {
            return model;
        }
    }
    return nullptr;
}

} // namespace sortsteps::testing
