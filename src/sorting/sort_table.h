#pragma once

#include "sorting/random_source.h"
#include "sorting/step_protocol.h"
#include "sorting/values.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace sortsteps {

using SortProcedure =
    std::function<void(Values& values, StepProtocol& steps, RandomSource& random)>;

// One of the eight sorts: the name the tools accept, the title shown while it runs, and the
// procedure itself. Which button starts it is the window's business.
struct SortEntry {
    std::string_view name;
    std::string_view title;
    SortProcedure procedure;
};

// The eight sorts; the window, the trace tool, the benchmark and the tests all read this one
// list.
const std::array<SortEntry, 8>& SortTable();

// The entry whose name is given, or nullptr.
const SortEntry* FindSort(std::string_view name);

// The names in the order of the table, separated by ", ", for usage texts and errors.
std::string SortNames();

} // namespace sortsteps
