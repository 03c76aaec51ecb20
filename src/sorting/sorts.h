#pragma once

#include "sorting/random_source.h"
#include "sorting/sort_counter.h"
#include "sorting/step_protocol.h"
#include "sorting/swap_values.h"
#include "sorting/values.h"

#include <cstdint>
#include <functional>

namespace sortsteps {

// True for an array that any sort leaves as it is: no element, or one.
inline bool NothingToSort(const Values& values) {
    return UpperBound(values) < 2;
}

// An element index of the value array, 16 bits wide like the elements themselves.
using Index = std::int16_t;

// Each sort orders elements 1 to the upper bound of values ascending, in place, and narrates
// every step through steps. Element 0 is never written. random is the generator a sort may draw
// from (only the quick sort does). An array of fewer than two elements is left as it is, with no
// step and no legend.
//
// Each has a second form that also counts, in counter, every comparison of two values, every
// exchange and every move the sort makes; the steps, texts and draws are the same in both.

void SimpleSort(Values& values, StepProtocol& steps, RandomSource& random);
void SimpleSort(Values& values, StepProtocol& steps, RandomSource& random, SortCounter& counter);
void BubbleSort(Values& values, StepProtocol& steps, RandomSource& random);
void BubbleSort(Values& values, StepProtocol& steps, RandomSource& random, SortCounter& counter);
void BubbleExitSort(Values& values, StepProtocol& steps, RandomSource& random);
void BubbleExitSort(Values& values, StepProtocol& steps, RandomSource& random,
                    SortCounter& counter);
void SelectionSort(Values& values, StepProtocol& steps, RandomSource& random);
void SelectionSort(Values& values, StepProtocol& steps, RandomSource& random, SortCounter& counter);
void InsertionSort(Values& values, StepProtocol& steps, RandomSource& random);
void InsertionSort(Values& values, StepProtocol& steps, RandomSource& random, SortCounter& counter);
void ShellSort(Values& values, StepProtocol& steps, RandomSource& random);
void ShellSort(Values& values, StepProtocol& steps, RandomSource& random, SortCounter& counter);

// Draws the pivot's random value in [0, 1). QuickSort draws from its generator; tests of a
// single section pass their own values.
using PivotDraw = std::function<float()>;

// Sorts elements 1..n with pivots drawn from random.
void QuickSort(Values& values, StepProtocol& steps, RandomSource& random);
void QuickSort(Values& values, StepProtocol& steps, RandomSource& random, SortCounter& counter);

// Sorts elements lo..hi (lo < hi). The element just before lo must not be greater than any
// value of the section: element 0 holds 0, and an enclosing partition leaves its pivot there.
void QuickSortRange(Values& values, Index lo, Index hi, StepProtocol& steps, const PivotDraw& draw);
void QuickSortRange(Values& values, Index lo, Index hi, StepProtocol& steps, const PivotDraw& draw,
                    SortCounter& counter);

void MergeSort(Values& values, StepProtocol& steps, RandomSource& random);
void MergeSort(Values& values, StepProtocol& steps, RandomSource& random, SortCounter& counter);

// Sorts elements lo..hi (lo < hi) by merging its two sorted halves.
void MergeSortRange(Values& values, Index lo, Index hi, StepProtocol& steps);
void MergeSortRange(Values& values, Index lo, Index hi, StepProtocol& steps, SortCounter& counter);

void HeapSort(Values& values, StepProtocol& steps, RandomSource& random);
void HeapSort(Values& values, StepProtocol& steps, RandomSource& random, SortCounter& counter);
void CocktailSort(Values& values, StepProtocol& steps, RandomSource& random);
void CocktailSort(Values& values, StepProtocol& steps, RandomSource& random, SortCounter& counter);
void CombSort(Values& values, StepProtocol& steps, RandomSource& random);
void CombSort(Values& values, StepProtocol& steps, RandomSource& random, SortCounter& counter);
// Compares no two values: it moves every value by its digits alone.
void RadixSort(Values& values, StepProtocol& steps, RandomSource& random);
void RadixSort(Values& values, StepProtocol& steps, RandomSource& random, SortCounter& counter);

} // namespace sortsteps
