#pragma once

#include "step_protocol.h"
#include "swap_values.h"
#include "values.h"

#include <cstdint>
#include <functional>

namespace sortsteps {

// An element index of the value array, 16 bits wide like the elements themselves.
using Index = std::int16_t;

// Each sort orders elements 1 to the upper bound of values ascending, in place, and narrates
// every step through steps. Element 0 is never written.

void SimpleSort(Values& values, StepProtocol& steps);
void BubbleSort(Values& values, StepProtocol& steps);
void BubbleExitSort(Values& values, StepProtocol& steps);
void SelectionSort(Values& values, StepProtocol& steps);
void InsertionSort(Values& values, StepProtocol& steps);
void ShellSort(Values& values, StepProtocol& steps);

// Draws the pivot's random value in [0, 1). The program passes the shared generator; tests
// pass their own values.
using PivotDraw = std::function<float()>;

// Sorts elements 1..n with pivots drawn from SharedRandom().
void QuickSort(Values& values, StepProtocol& steps);

// Sorts elements lo..hi (lo < hi). The element just before lo must not be greater than any
// value of the section: element 0 holds 0, and an enclosing partition leaves its pivot there.
void QuickSortRange(Values& values, Index lo, Index hi, StepProtocol& steps, const PivotDraw& draw);

void MergeSort(Values& values, StepProtocol& steps);

// Sorts elements lo..hi (lo < hi) by merging its two sorted halves.
void MergeSortRange(Values& values, Index lo, Index hi, StepProtocol& steps);

} // namespace sortsteps
