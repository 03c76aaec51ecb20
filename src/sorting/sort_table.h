#pragma once

#include "sorting/listings.h"
#include "sorting/random_source.h"
#include "sorting/sort_counter.h"
#include "sorting/sorts.h"
#include "sorting/step_protocol.h"
#include "sorting/values.h"

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace sortsteps {

using SortProcedure =
    std::function<void(Values& values, StepProtocol& steps, RandomSource& random)>;
using PlainSortProcedure = void (*)(Values& values, StepProtocol& steps, RandomSource& random);
// The same sort, counting what it does to the values in counter.
using CountedSortProcedure = void (*)(Values& values, StepProtocol& steps, RandomSource& random,
                                      SortCounter& counter);

// How a sort's steps grow with the element count: as N * N, or as N Lg(N) (the window's two
// columns of sort buttons, and the chart's families of lines), or in proportion to N for a sort
// that never compares two values.
enum class SortFamily { Quadratic, LogLinear, Linear };

// The mark drawn at the points of a sort's line in the growth chart, so that lines differ
// without colour too.
enum class ChartMark {
    Circle,
    Square,
    TriangleUp,
    Diamond,
    TriangleDown,
    Cross,
    Plus,
    Star,
    TriangleLeft,
    TriangleRight,
    Hexagon,
    Bar,
};

// A sort's line in the growth chart: its colour, its mark, and the on and off lengths of its
// dashes in pixels of a chart at its design size (all 0 for a solid line). The quadratic sorts
// take greens and warm hues, the n-log-n sorts blues, like the window's two columns of buttons.
struct ChartLook {
    int red = 0, green = 0, blue = 0;
    ChartMark mark = ChartMark::Circle;
    std::array<double, 4> dashes{};

    constexpr bool operator==(const ChartLook&) const = default;
};

// One sort, a row: the name the tools accept, the title shown while it runs, the caption of
// its button, its family, one line on how it sorts (for its tooltip and accessible
// description), its pseudo-code listing, its look in the growth chart, the procedure itself,
// plain and counting, and, for a sort without a button, the key that starts it in the window
// (in Qt's portable notation; the window's sorts take 1 to 8 from their buttons' order).
// Everything that names a sort reads it from here.
struct SortRow {
    std::string_view name;
    std::string_view title;
    std::string_view caption;
    SortFamily family;
    std::string_view description;
    Listing (*listing)();
    ChartLook look;
    PlainSortProcedure plain;
    CountedSortProcedure counted;
    std::string_view key = {};
};

// Picks the plain form of an overloaded sort.
constexpr PlainSortProcedure Plain(PlainSortProcedure sort) {
    return sort;
}

// Every sort. The first kButtonSorts rows are the window's sorts, a button each; the rows
// after them are opt-in: a key, --sort and the tools start them, and no button shows them.
inline constexpr SortRow kSortRows[] = {
    {"simple", "Simple Sort", "Simple", SortFamily::Quadratic,
     "Compares every pair of neighbours in every pass, also where the array is already in "
     "order.",
     SimpleListing, ChartLook{0, 140, 0, ChartMark::Circle, {}}, Plain(SimpleSort), SimpleSort},
    {"bubble", "Bubble Sort", "Bubble", SortFamily::Quadratic,
     "Carries the smallest value left to the front in each pass, stopping where the sorted "
     "front begins.",
     BubbleListing, ChartLook{205, 30, 30, ChartMark::Square, {}}, Plain(BubbleSort), BubbleSort},
    // Bubble, Bubble Exit and Selection Sort, drawn in this order, share a period of 12 pixels:
    // Bubble Exit's dashes cover two thirds of Bubble's line, Selection's one third of those,
    // so that where the three coincide each shows a third.
    {"bubble-exit", "Bubble Exit Sort", "Bubble Exit", SortFamily::Quadratic,
     "Bubble Sort that stops after the first pass that exchanged nothing.", BubbleExitListing,
     ChartLook{240, 125, 0, ChartMark::TriangleUp, {8, 4}}, Plain(BubbleExitSort), BubbleExitSort},
    {"selection", "Selection Sort", "Selection", SortFamily::Quadratic,
     "Finds the smallest value of the unsorted part and swaps it to the part's front.",
     SelectionListing, ChartLook{120, 175, 0, ChartMark::Diamond, {4, 8}}, Plain(SelectionSort),
     SelectionSort},
    {"insertion", "Insertion Sort", "Insertion", SortFamily::Quadratic,
     "Takes each value in turn and inserts it where it belongs among the sorted values before "
     "it.",
     InsertionListing, ChartLook{140, 70, 10, ChartMark::TriangleDown, {10, 3, 2, 3}},
     Plain(InsertionSort), InsertionSort},
    {"shell", "Shell Sort", "Shell", SortFamily::LogLinear,
     "Insertion Sort over elements a gap apart, with the gap shrinking down to 1.", ShellListing,
     ChartLook{0, 165, 220, ChartMark::Cross, {5, 3}}, Plain(ShellSort), ShellSort},
    {"quick", "Quick Sort", "Quick", SortFamily::LogLinear,
     "Splits each section around a randomly chosen pivot, smaller values left and larger "
     "right.",
     QuickListing, ChartLook{0, 70, 235, ChartMark::Plus, {}}, Plain(QuickSort), QuickSort},
    {"merge", "Merge Sort", "Merge", SortFamily::LogLinear,
     "Sorts both halves of each section, then merges the two into one sorted section.",
     MergeListing, ChartLook{20, 20, 120, ChartMark::Star, {2, 2}}, Plain(MergeSort), MergeSort},
    {"heap", "Heap Sort", "Heap", SortFamily::LogLinear,
     "Builds a heap, a tree whose every parent is at least as large as its children, then swaps "
     "its root to the sorted end again and again.",
     HeapListing, ChartLook{100, 80, 250, ChartMark::Hexagon, {6, 2, 2, 2}}, Plain(HeapSort),
     HeapSort, "9"},
    {"cocktail", "Cocktail Shaker Sort", "Cocktail", SortFamily::Quadratic,
     "Bubble Sort in passes down and up by turns, until a pass exchanges nothing.", CocktailListing,
     ChartLook{190, 150, 0, ChartMark::TriangleLeft, {3, 3}}, Plain(CocktailSort), CocktailSort,
     "0"},
    {"comb", "Comb Sort", "Comb", SortFamily::LogLinear,
     "Exchanges values a gap apart, the gap shrinking by 1.3 down to 1, then passes with gap 1 "
     "until one exchanges nothing.",
     CombListing, ChartLook{0, 120, 160, ChartMark::TriangleRight, {7, 3}}, Plain(CombSort),
     CombSort, "B"},
    {"radix", "Radix Sort", "Radix", SortFamily::Linear,
     "Compares no two values: places them into ten buckets by each digit in turn, ones first.",
     RadixListing, ChartLook{150, 0, 150, ChartMark::Bar, {}}, Plain(RadixSort), RadixSort, "X"},
};

// How many sorts there are, counted from the rows themselves.
inline constexpr std::size_t kSortCount = std::size(kSortRows);

// How many of the first rows the window has a button for.
inline constexpr std::size_t kButtonSorts = 8;
static_assert(kButtonSorts <= kSortCount);

// The row index of the sort with this name; kSortCount for a name no row has.
constexpr std::size_t SortIndex(std::string_view name) {
    for (std::size_t s = 0; s < kSortCount; ++s) {
        if (kSortRows[s].name == name) {
            return s;
        }
    }
    return kSortCount;
}

// One sort as the programs run it: its row's data, with the plain procedure as a function that
// a test may replace (the window's tests put a scripted sort behind every button).
struct SortEntry {
    std::string_view name;
    std::string_view title;
    std::string_view caption;
    SortFamily family;
    std::string_view description;
    Listing listing;
    ChartLook look;
    SortProcedure procedure;
    CountedSortProcedure counted;
    std::string_view key;
};

// A table of every sort, in the order of the rows.
using SortEntries = std::array<SortEntry, kSortCount>;

// Every sort; the window, the tools and the tests all read this one list.
const SortEntries& SortTable();

// The sorts the window has buttons for: the first kButtonSorts entries of SortTable().
std::span<const SortEntry> ButtonSorts();

// The entry whose name is given, or nullptr.
const SortEntry* FindSort(std::string_view name);

// The sort a person names on a command line: its name ("bubble-exit") or its button's caption,
// which is its title without " Sort" ("Bubble Exit"), in any case and with a hyphen or a space
// alike; or nullptr.
const SortEntry* FindSortNamed(std::string_view text);

// The names in the order of the table, separated by ", ", for usage texts and errors.
std::string SortNames();

} // namespace sortsteps
