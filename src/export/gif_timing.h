#pragma once

// How long the frames of a run's animated GIF stay, the same for sortsteps-render and the
// window's Ctrl+S. No Qt here: the tools' command lines read these too.

#include <cstdint>

namespace sortsteps {

// Each frame before the next, unless the user gives another delay.
inline constexpr int kStepFrameDelayMs = 500;
// The last frame, before the animation starts again.
inline constexpr int kLastFrameHoldMs = 3000;
// The longest delay a GIF frame can carry: 16 bits of hundredths of a second.
inline constexpr std::uint64_t kLongestFrameDelayMs = 655350;

} // namespace sortsteps
