/*
 * Holds the pseudo-code of the sorts as constant arrays, one string for each line. Each array is
 * handed out as a span by its own function, and ListingOf reaches the same spans by name through
 * the sort table. The sorts never read these texts: they pass only a line number, so the order and
 * number of lines in an array are what ties it to a sort's steps.
 */
#include "sorting/listings.h"

#include "sorting/sort_table.h"

namespace sortsteps {

namespace {

// Line k of a listing is element k - 1; the constants in listings.h name the lines a step shows.

constexpr std::string_view kSimple[] = {
    "for pass = 1 to n - 1",
    "    for j = n down to 2",
    "        compare elements j and j - 1",
    "        if element j - 1 > element j then swap them",
    "    end of pass: the split line moves past element pass",
};

// Elements 1 to pass are final after a pass, so the next scan stops earlier: n = 5 takes 4 + 3 + 2
// + 1 = 10 comparisons, against 4 * 4 = 16 in kSimple.
constexpr std::string_view kBubble[] = {
    "for pass = 1 to n - 1",
    "    for j = n down to pass + 1",
    "        compare elements j and j - 1",
    "        if element j - 1 > element j then swap them",
    "    end of pass: the split line moves past element pass",
};

// The flag is cleared on every pass, so a sorted array ends after one pass of n - 1 comparisons.
constexpr std::string_view kBubbleExit[] = {
    "pass = 0",
    "repeat",
    "    pass = pass + 1, exchanged = false",
    "    for j = n down to pass + 1",
    "        compare elements j and j - 1",
    "        if element j - 1 > element j then swap, exchanged = true",
    "    end of pass: the split line moves past element pass",
    "until nothing was exchanged",
};

// The swap stands outside the inner loop: one for each pass, even when the best candidate is still
// pass.
constexpr std::string_view kSelection[] = {
    "for pass = 1 to n - 1",
    "    best candidate = pass",
    "    for j = pass + 1 to n",
    "        check element j against element best candidate",
    "        if element j < element best candidate then best candidate = j",
    "    swap element pass with element best candidate",
};

// v is saved first because the move overwrites element i. For 2, 5, 3 and i = 3, pos goes from 3
// to 2, 5 moves right and 3 takes element 2.
constexpr std::string_view kInsertion[] = {
    "for i = 2 to n",
    "    look for the location for element i",
    "    v = element i, pos = i",
    "    repeat",
    "        compare v with element pos - 1",
    "        if v >= element pos - 1 then found",
    "        else pos = pos - 1, found when pos = 1",
    "    until found",
    "    proper location found at pos",
    "    move elements pos to i - 1 one place right to make room",
    "    slot v into element pos",
};

// The divisions are integer ones, so h runs back through the values it grew by: for n = 10 it
// grows 1, 4, 13, and the passes use 4 and 1.
constexpr std::string_view kShell[] = {
    "h = 1, then h = 3 * h + 1 until h >= n",
    "repeat",
    "    h = h / 3",
    "    for i = h + 1 to n",
    "        c = element i, j = i",
    "        while j > h and element j - h > c: j = j - h",
    "        place element i in its correct position, j",
    "        move elements j, ..., i - h one gap right, element j = c",
    "until h = 1",
};

// The two inner scans have no bounds check: the pivot at hi stops i, and element lo - 1 stops j.
// When they meet, elements left of i are <= v and those from i on are >= v, so swapping i with hi
// puts the pivot in its final place.
constexpr std::string_view kQuick[] = {
    "quick sort of the section lo to hi:",
    "    select a pivot element at random in lo to hi",
    "    put it at the extreme right, hi; v = its value",
    "    i = lo - 1, j = hi; element lo - 1 is 0 or an earlier pivot, <= v",
    "    repeat",
    "        repeat i = i + 1 until element i >= v (v at hi stops it)",
    "        repeat j = j - 1 until element j <= v (element lo - 1 stops it)",
    "        if i < j then two elements are incorrectly placed:",
    "            swap elements i and j",
    "    until i >= j",
    "    put the pivot back in its slot: swap elements i and hi",
    "    if lo < i - 1 then quick sort of lo to i - 1",
    "    if i + 1 < hi then quick sort of i + 1 to hi",
};

// mid rounds down, so lo = 1 and hi = 5 give halves of 3 and 2 elements. Sections of one element
// are not split further.
constexpr std::string_view kMerge[] = {
    "merge sort of the section lo to hi:",
    "    mid = (lo + hi) / 2",
    "    if lo < mid then merge sort of lo to mid",
    "    if mid + 1 < hi then merge sort of mid + 1 to hi",
    "    the two subsections are sorted: merge them",
    "        take the smaller front value of the halves, the right one if equal",
    "        copy the merged values back into lo to hi",
    "    two sections merged",
};

constexpr std::string_view kHeap[] = {
    "build the heap: sift down from i in 1 to n, for i = n / 2 down to 1",
    "for last = n down to 2",
    "    swap the root, element 1 (the largest), with element last",
    "    split line left of last; sift down from 1 in 1 to last - 1",
    "all elements sorted: the split line stands left of element 1",
    "sift down from parent in 1 to m:",
    "    while parent has a child (2 * parent <= m)",
    "        child = the larger child of parent (the left if equal)",
    "        compare element parent with element child",
    "        if element parent < element child then swap, parent = child",
    "        else stop: the parent is in its place",
};

// A pass down brings the smallest element to lo and a pass up the largest to hi, so the range
// shrinks from both ends. The flag is cleared before each direction, since either pass alone can
// prove the range sorted.
constexpr std::string_view kCocktail[] = {
    "lo = 1, hi = n",
    "repeat",
    "    exchanged = false",
    "    for j = hi down to lo + 1",
    "        compare elements j and j - 1",
    "        if element j - 1 > element j then swap, exchanged = true",
    "    end of the pass down: lo = lo + 1, the left split line moves past it",
    "    if nothing was exchanged or lo = hi then stop",
    "    exchanged = false",
    "    for j = lo + 1 to hi",
    "        compare elements j - 1 and j",
    "        if element j - 1 > element j then swap, exchanged = true",
    "    end of the pass up: hi = hi - 1, the right split line moves before it",
    "until nothing was exchanged or lo = hi",
};

// For n = 10 the gaps are 7, 5, 3, 2, 1. The minimum matters because 1 * 10 / 13 is 0; at gap 1
// the passes repeat until one exchanges nothing.
constexpr std::string_view kComb[] = {
    "gap = n",
    "repeat",
    "    gap = gap * 10 / 13, at least 1; exchanged = false",
    "    for i = 1 to n - gap",
    "        compare elements i and i + gap",
    "        if element i > element i + gap then swap, exchanged = true",
    "until gap = 1 and nothing was exchanged",
};

// Keeping the order within a bucket preserves the work of earlier passes: 21, 12, 11 becomes 21,
// 11, 12 by ones, then 11, 12, 21 by tens.
constexpr std::string_view kRadix[] = {
    "place = 1",
    "repeat",
    "    distribute elements 1 to n into buckets 0 to 9 by the digit (value / place) mod 10",
    "    k = 0",
    "    for bucket = 0 to 9, for each of its values in the order they came",
    "        k = k + 1, element k = the value",
    "    place = place * 10",
    "until every value / place = 0",
};

} // namespace

// The span takes its length from the array and points into static storage, so it stays valid after
// the return.
Listing SimpleListing() {
    return kSimple;
}
Listing BubbleListing() {
    return kBubble;
}
Listing BubbleExitListing() {
    return kBubbleExit;
}
Listing SelectionListing() {
    return kSelection;
}
Listing InsertionListing() {
    return kInsertion;
}
Listing ShellListing() {
    return kShell;
}
Listing QuickListing() {
    return kQuick;
}
Listing MergeListing() {
    return kMerge;
}

Listing HeapListing() {
    return kHeap;
}

Listing CocktailListing() {
    return kCocktail;
}
Listing CombListing() {
    return kComb;
}
Listing RadixListing() {
    return kRadix;
}

// The listing comes from the table row, so a sort without a row is not found here even if it has
// an array above.
Listing ListingOf(std::string_view sortName) {
    const SortEntry* sort = FindSort(sortName);
    return sort != nullptr ? sort->listing : Listing{};
}

} // namespace sortsteps
