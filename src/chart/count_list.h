#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sortsteps {

// The fewest and the most elements a chart's count may have.
constexpr int kFewestChartElements = 2;
constexpr int kMostChartElements = 400;

// Parses a comma list whose items are counts ("50") or ranges "A..B/STEP" (A, A + STEP, ... up
// to B; "/STEP" left out means 1). Every count must lie in 2 to 400. Returns the counts in
// ascending order without repeats, or nothing with error set to one line saying what is wrong.
std::optional<std::vector<int>> ParseCountList(const std::string& list, std::string& error);

// 10, 20, ..., 400: every count the window's scroll bar offers.
std::vector<int> DefaultCounts();

} // namespace sortsteps
