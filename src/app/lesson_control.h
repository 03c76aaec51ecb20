#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace sortsteps {

// Auto-play grants the next step by itself at one of these speeds, in steps per second.
inline constexpr std::array<int, 5> kAutoPlaySpeeds{1, 2, 5, 10, 20};
inline constexpr std::size_t kDefaultAutoPlaySpeed = 1; // 2 steps per second

// The time between two steps at a speed, in milliseconds.
std::int64_t AutoPlayInterval(std::size_t speed);

// The next auto-play grant is due at lastGrant + interval. Given the time now, the time the
// grant that is due counts as made: on schedule, or now when the run fell a whole interval
// behind (a slow redraw), so that auto-play never hurries to catch up.
std::int64_t NextGrantTime(std::int64_t lastGrant, std::int64_t interval, std::int64_t now);

// The title label of a running sort: its title, and what the window is doing besides.
// shownStep is the step on screen (0-based) of steps shown so far; an earlier step than the
// last one reads " (step k of m)". Auto-play reads " (auto-play, N steps/s)", "1 step/s" at the
// slowest.
QString RunTitle(const QString& title, std::size_t shownStep, std::size_t steps, bool autoPlay,
                 int stepsPerSecond);

} // namespace sortsteps
