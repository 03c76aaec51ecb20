#pragma once

#include "sorting/array_limits.h"
#include "sorting/random_source.h"
#include "sorting/values.h"

#include <functional>

namespace sortsteps {

// A random bar height from 0 to graphHeight: graphHeight × r, rounded half to even.
Value ScaledValue(int graphHeight, float r);

// Gives elements 1 to the upper bound of array, in increasing order, a new value of height at
// most graphHeight drawn from random, and calls afterEach with the index of each element filled
// (the window processes events there, so it may unwind).
void FillValues(Values& array, int graphHeight, RandomSource& random,
                const std::function<void(int index)>& afterEach = {});

// The array the window shows right after start-up with count elements in place of
// kStartupElements: two fills of count values drawn from random, of which the array keeps the
// second.
Values StartupArray(int count, RandomSource& random);

} // namespace sortsteps
