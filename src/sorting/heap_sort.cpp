/*
 * Sorts elements 1 to n ascending, in place. The array is first made a heap with the largest
 * element at the root; then the root is swapped behind the shrinking heap again and again, and the
 * heap is repaired. Both phases use SiftDown, which needs the subtrees below its parent to be
 * heaps already. Each step sets its text and listing line before UpdateGraph, and is shown before
 * the swap it leads to.
 */
#include "sorting/listings.h"
#include "sorting/sorts.h"

#include <string>

namespace sortsteps {

namespace {

// The split line stands left of the sorted end, right after the heap: at element m + 1 for a
// heap of elements 1 to m.
void SiftDown(Values& values, StepProtocol& steps, Index parent, Index m, const std::string& phase,
              SortCounter& counter) {
    // The children of parent are 2 * parent and 2 * parent + 1, so the loop ends at a leaf. For m
    // = 1 no step is shown.
    while (2 * parent <= m) {
        Index child = static_cast<Index>(2 * parent);
        Index other = -1;
        // With child == m there is no right child: element m + 1 is already sorted or past the
        // array, and other stays -1.
        if (child < m) {
            counter.Compared();
            // strict: of two equal children the left one goes on
            if (values[child + 1] > values[child]) {
                other = child;
                ++child;
            } else {
                other = static_cast<Index>(child + 1);
            }
        }
        steps.ShowStepText(phase,
                           "Comparing Parent Element " + std::to_string(parent) +
                               " with its larger child, Element " + std::to_string(child),
                           "");
        steps.AtLine(heap_lines::kCompare);
        steps.UpdateGraph(values, m + 1, -1, parent, other, child, -1);
        counter.Compared();
        if (!(values[parent] < values[child])) { // strict: a parent equal to its child stays
            return;
        }
        CountedSwap(values[parent], values[child], counter);
        parent = child;
    }
}

} // namespace

void HeapSort(Values& values, StepProtocol& steps, RandomSource& random) {
    SortCounter unused;
    HeapSort(values, steps, random, unused);
}

void HeapSort(Values& values, StepProtocol& steps, RandomSource& /*random*/, SortCounter& counter) {
    if (NothingToSort(values)) {
        return;
    }
    const Index n = static_cast<Index>(UpperBound(values));
    steps.SetLegend("Parent Element", "Smaller child", "Larger child", std::nullopt);
    // Element n / 2 is the last with a child, and going down keeps the subtrees below i heaps: n =
    // 7 sifts 3, 2, 1.
    for (Index i = static_cast<Index>(n / 2); i >= 1; --i) {
        SiftDown(values, steps, i, n, "Building the heap", counter);
    }
    for (Index last = n; last >= 2; --last) {
        steps.ShowStepText("The root is the largest Element of the heap",
                           "so swap Elements 1 and " + std::to_string(last), "");
        steps.AtLine(heap_lines::kSwapRoot);
        steps.UpdateGraph(values, last + 1, -1, 1, -1, last, -1);
        CountedSwap(values[1], values[last], counter);
        SiftDown(values, steps, 1, static_cast<Index>(last - 1),
                 "Heap of " + std::to_string(last - 1) + " Elements", counter);
    }
    steps.ShowStepText("All Elements sorted", "", "");
    steps.AtLine(heap_lines::kSorted);
    steps.UpdateGraph(values, 1, -1, -1, -1, -1, -1);
    steps.ClearLegend();
}

} // namespace sortsteps
