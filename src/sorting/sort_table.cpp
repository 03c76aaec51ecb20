#include "sorting/sort_table.h"

#include "sorting/sorts.h"

#include <cctype>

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
        {"simple", "Simple Sort", SortFamily::Quadratic,
         "Compares every pair of neighbours in every pass, also where the array is already in "
         "order.",
         Plain(SimpleSort), SimpleSort},
        {"bubble", "Bubble Sort", SortFamily::Quadratic,
         "Carries the smallest value left to the front in each pass, stopping where the sorted "
         "front begins.",
         Plain(BubbleSort), BubbleSort},
        {"bubble-exit", "Bubble Exit Sort", SortFamily::Quadratic,
         "Bubble Sort that stops after the first pass that exchanged nothing.",
         Plain(BubbleExitSort), BubbleExitSort},
        {"selection", "Selection Sort", SortFamily::Quadratic,
         "Finds the smallest value of the unsorted part and swaps it to the part's front.",
         Plain(SelectionSort), SelectionSort},
        {"insertion", "Insertion Sort", SortFamily::Quadratic,
         "Takes each value in turn and inserts it where it belongs among the sorted values before "
         "it.",
         Plain(InsertionSort), InsertionSort},
        {"shell", "Shell Sort", SortFamily::LogLinear,
         "Insertion Sort over elements a gap apart, with the gap shrinking down to 1.",
         Plain(ShellSort), ShellSort},
        {"quick", "Quick Sort", SortFamily::LogLinear,
         "Splits each section around a randomly chosen pivot, smaller values left and larger "
         "right.",
         Plain(QuickSort), QuickSort},
        {"merge", "Merge Sort", SortFamily::LogLinear,
         "Sorts both halves of each section, then merges the two into one sorted section.",
         Plain(MergeSort), MergeSort},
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

namespace {

// Lower case, a space for each hyphen: "Bubble Exit" and "bubble-exit" both read "bubble exit".
std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = c == '-' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

} // namespace

const SortEntry* FindSortNamed(std::string_view text) {
    constexpr std::string_view kSuffix = " sort";
    const std::string wanted = Folded(text);
    for (const SortEntry& entry : SortTable()) {
        const std::string title = Folded(entry.title);
        const std::string caption = title.size() > kSuffix.size() && title.ends_with(kSuffix)
                                        ? title.substr(0, title.size() - kSuffix.size())
                                        : title;
        if (wanted == Folded(entry.name) || wanted == caption) {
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
