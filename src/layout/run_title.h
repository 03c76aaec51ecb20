#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sortsteps {

// The title label of a running sort: its title, and what the window is doing besides.
// shownStep is the step on screen (0-based) of steps shown so far; an earlier step than the
// last one reads " (step k of m)". Auto-play reads " (auto-play, N steps/s)", "1 step/s" at the
// slowest.
std::string RunTitleText(std::string_view title, std::size_t shownStep, std::size_t steps,
                         bool autoPlay, int stepsPerSecond);

} // namespace sortsteps
