#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sortsteps {

// Parses a comma list whose items are counts ("50") or ranges "A..B/STEP" (A, A + STEP, ... up
// to B; "/STEP" left out means 1). Every count must lie in kFewestValues to kMostElements. Returns
// the counts in ascending order without repeats, or nothing with error set to one line saying what
// is wrong.
std::optional<std::vector<int>> ParseCountList(const std::string& list, std::string& error);

// Every count the window's scroll bar offers: 10, 20, ..., 400.
std::vector<int> DefaultCounts();

} // namespace sortsteps
