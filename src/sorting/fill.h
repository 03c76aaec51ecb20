#pragma once

#include "sorting/random_source.h"
#include "sorting/values.h"

#include <functional>

namespace sortsteps {

// The graph area's height in twips as the window lays it out: the largest value a bar can take.
constexpr int kGraphHeight = 6375;

// The element count moves in steps of kCountStep, one step per position of the window's scroll
// bar, from kFewestElements to kMostElements.
constexpr int kCountStep = 10;
constexpr int kFewestElements = 10;
constexpr int kMostElements = 400;
// The fewest elements a sort runs on when the array is not the window's: a list of values or a
// chart's count.
constexpr int kFewestValues = 2;
constexpr int kFirstCountPosition = kFewestElements / kCountStep;
constexpr int kLastCountPosition = kMostElements / kCountStep;

// Start-up applies this count twice, the second time by moving the scroll bar to its position.
constexpr int kStartupElements = 50;
constexpr int kStartupCountPosition = kStartupElements / kCountStep;

constexpr int CountAtPosition(int position) {
    return kCountStep * position;
}

// The scroll bar's position for an array of count elements: the nearest, halves to even, within
// the bar's range (a list of values may have any length from kFewestValues).
int PositionOfCount(int count);

// True for a count the scroll bar can select.
constexpr bool IsElementCount(long long n) {
    return n >= kFewestElements && n <= kMostElements && n % kCountStep == 0;
}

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
