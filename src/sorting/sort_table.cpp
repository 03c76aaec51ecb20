#include "sort_table.h"

namespace sortsteps {

namespace {
// The sorts themselves come later; until then a button runs an empty procedure.
void NotYetBuilt(Values&, StepProtocol&) {}
} // namespace

const std::array<SortEntry, 8>& SortTable() {
    static const std::array<SortEntry, 8> table{{
        {"cmd_Simple", "Simple", "Simple Sort", "simple", NotYetBuilt},
        {"cmd_Bubble", "Bubble", "Bubble Sort", "bubble", NotYetBuilt},
        {"cmd_BubbleStop", "Bubble Exit", "Bubble Exit Sort", "bubble-exit", NotYetBuilt},
        {"cmd_Selection", "Selection", "Selection Sort", "selection", NotYetBuilt},
        {"cmd_Insertion", "Insertion", "Insertion Sort", "insertion", NotYetBuilt},
        {"cmd_Shell", "Shell", "Shell Sort", "shell", NotYetBuilt},
        {"cmd_Quick", "Quick", "Quick Sort", "quick", NotYetBuilt},
        {"cmd_Merge", "Merge", "Merge Sort", "merge", NotYetBuilt},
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
