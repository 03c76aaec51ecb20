#pragma once

#include "sorting/random_source.h"
#include "sorting/sort_counter.h"
#include "sorting/step_protocol.h"
#include "sorting/values.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace sortsteps {

using SortProcedure =
    std::function<void(Values& values, StepProtocol& steps, RandomSource& random)>;
// The same sort, counting what it does to the values in counter.
using CountedSortProcedure = void (*)(Values& values, StepProtocol& steps, RandomSource& random,
                                      SortCounter& counter);

// How a sort's steps grow with the element count: as N * N, or as N Lg(N) (the window's two
// columns of sort buttons, and the chart's two families of lines).
enum class SortFamily { Quadratic, LogLinear };

// One of the eight sorts: the name the tools accept, the title shown while it runs, its family,
// one line on how it sorts (for its button's tooltip and accessible description), and the
// procedure itself, plain and counting. Which button starts it is the window's business.
struct SortEntry {
    std::string_view name;
    std::string_view title;
    SortFamily family;
    std::string_view description;
    SortProcedure procedure;
    CountedSortProcedure counted;
};

// How many sorts there are: the window has a button for each.
inline constexpr std::size_t kSortCount = 8;

// A table of every sort, in the order of SortTable().
using SortEntries = std::array<SortEntry, kSortCount>;

// The eight sorts; the window, the trace tool, the benchmark and the tests all read this one
// list.
const SortEntries& SortTable();

// The entry whose name is given, or nullptr.
const SortEntry* FindSort(std::string_view name);

// The sort a person names on a command line: its name ("bubble-exit") or its button's caption,
// which is its title without " Sort" ("Bubble Exit"), in any case and with a hyphen or a space
// alike; or nullptr.
const SortEntry* FindSortNamed(std::string_view text);

// The names in the order of the table, separated by ", ", for usage texts and errors.
std::string SortNames();

} // namespace sortsteps
