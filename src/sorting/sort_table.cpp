#include "sort_table.h"

#include "sorts.h"

namespace sortsteps {

const std::array<SortEntry, 8>& SortTable() {
    static const std::array<SortEntry, 8> table{{
        {"cmd_Simple", "Simple", "Simple Sort", "simple", SimpleSort},
        {"cmd_Bubble", "Bubble", "Bubble Sort", "bubble", BubbleSort},
        {"cmd_BubbleStop", "Bubble Exit", "Bubble Exit Sort", "bubble-exit", BubbleExitSort},
        {"cmd_Selection", "Selection", "Selection Sort", "selection", SelectionSort},
        {"cmd_Insertion", "Insertion", "Insertion Sort", "insertion", InsertionSort},
        {"cmd_Shell", "Shell", "Shell Sort", "shell", ShellSort},
        {"cmd_Quick", "Quick", "Quick Sort", "quick", QuickSort},
        {"cmd_Merge", "Merge", "Merge Sort", "merge", MergeSort},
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

} // namespace sortsteps
