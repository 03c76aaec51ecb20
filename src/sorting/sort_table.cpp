#include "sorting/sort_table.h"

#include "sorting/sorts.h"

namespace sortsteps {

namespace {

// Each sort comes plain and counting; the table's procedure is the plain one.
using PlainSort = void (*)(Values&, StepProtocol&, RandomSource&);
PlainSort Plain(PlainSort sort) {
    return sort;
}

} // namespace

const SortEntries& SortTable() {
    static const SortEntries table{{
        {"simple", "Simple Sort", Plain(SimpleSort), SimpleSort},
        {"bubble", "Bubble Sort", Plain(BubbleSort), BubbleSort},
        {"bubble-exit", "Bubble Exit Sort", Plain(BubbleExitSort), BubbleExitSort},
        {"selection", "Selection Sort", Plain(SelectionSort), SelectionSort},
        {"insertion", "Insertion Sort", Plain(InsertionSort), InsertionSort},
        {"shell", "Shell Sort", Plain(ShellSort), ShellSort},
        {"quick", "Quick Sort", Plain(QuickSort), QuickSort},
        {"merge", "Merge Sort", Plain(MergeSort), MergeSort},
    }};
    return table;
}

const SortEntry* FindSort(std::string_view name) {
    for (const SortEntry& entry : SortTable()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

std::string SortNames() {
    std::string names;
    for (const SortEntry& entry : SortTable()) {
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    }
    return names;
}

} // namespace sortsteps
