#pragma once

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

} // namespace sortsteps
