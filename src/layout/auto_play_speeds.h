#pragma once

#include <array>
#include <cstddef>

namespace sortsteps {

// Auto-play grants the next step by itself at one of these speeds, in steps per second.
inline constexpr std::array<int, 5> kAutoPlaySpeeds{1, 2, 5, 10, 20};
inline constexpr std::size_t kDefaultAutoPlaySpeed = 1; // 2 steps per second

} // namespace sortsteps
