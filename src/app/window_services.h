#pragma once

#include "sorting/random_source.h"
#include "sorting/sort_table.h"

#include <cstdint>
#include <functional>

namespace sortsteps {

// What the window takes from outside: the sorts its buttons run, the random source that fills
// and sorts draw from, and the sleep and clocks that tests replace so as not to wait. An empty
// function stands for the real one.
struct WindowServices {
    WindowServices(const SortEntries& sorts = SortTable(), RandomSource* random = &SharedRandom(),
                   std::function<void(int)> sleep = {}, std::function<std::int64_t()> clock = {},
                   std::function<double()> soundClock = {})
        : sorts(sorts), random(random), sleep(std::move(sleep)), clock(std::move(clock)),
          soundClock(std::move(soundClock)) {}

    SortEntries sorts;
    RandomSource* random;
    // The wait between steps sleeps through this (by default in the event loop).
    std::function<void(int milliseconds)> sleep;
    // Milliseconds on a steady clock, which auto-play keeps time by.
    std::function<std::int64_t()> clock;
    // Seconds on a steady clock, which the step sound thins its tones by.
    std::function<double()> soundClock;
};

} // namespace sortsteps
