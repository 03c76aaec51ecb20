#pragma once

#include "step_protocol.h"
#include "values.h"

#include <array>
#include <string_view>

namespace sortsteps {

using SortProcedure = void (*)(Values& values, StepProtocol& steps);

// One of the eight sorts: the window's button, its caption, the title shown while it runs, the
// name the trace tool accepts, and the procedure itself.
struct SortEntry {
    std::string_view button;
    std::string_view caption;
    std::string_view title;
    std::string_view name;
    SortProcedure procedure;
};

// The eight sorts in the order of the window's table; the window, the trace tool and the tests
// all read this one list.
const std::array<SortEntry, 8>& SortTable();

// The entry whose name is given, or nullptr.
const SortEntry* FindSort(std::string_view name);

} // namespace sortsteps
