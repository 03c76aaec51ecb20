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

// The model of one of these sorts by its table name; nullptr for another.
inline ModelRun (*ModelOf(std::string_view sort))(Values) {
    constexpr std::array<std::pair<std::string_view, ModelRun (*)(Values)>, 1> kModels{{
        {"heap", HeapModel},
    }};
    for (const auto& [name, model] : kModels) {
        if (name == sort) {
            return model;
        }
    }
    return nullptr;
}

} // namespace sortsteps::testing
