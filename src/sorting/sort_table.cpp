#include "sorting/sort_table.h"

#include "sorting/sorts.h"

namespace sortsteps {

const SortEntries& SortTable() {
    static const SortEntries table{{
        {"simple", "Simple Sort", SimpleSort, SimpleSort},
        {"bubble", "Bubble Sort", BubbleSort, BubbleSort},
        {"bubble-exit", "Bubble Exit Sort", BubbleExitSort, BubbleExitSort},
        {"selection", "Selection Sort", SelectionSort, SelectionSort},
        {"insertion", "Insertion Sort", InsertionSort, InsertionSort},
        {"shell", "Shell Sort", ShellSort, ShellSort},
        {"quick", "Quick Sort", QuickSort, QuickSort},
        {"merge", "Merge Sort", MergeSort, MergeSort},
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
